#pragma once

#include "wave.h"

namespace assetgen {

// The game's six sound effects, by index: 0 success, 1 click, 2 failure, 3 footstep,
// 4 exam-panel loop, 5 jump.
class SoundSynth {
public:
    static Wave success();
    static Wave click();
    static Wave failure();
    static Wave footstep();
    // Seamless: every frequency makes a whole number of cycles in the loop and every note that
    // rings past the end wraps round to the start, so the last sample flows into the first.
    static Wave examLoop();
    static Wave jump();

    static constexpr double loopSeconds = 8.0;
    static constexpr double peakDbfs = -3.0;
};

}  // namespace assetgen
