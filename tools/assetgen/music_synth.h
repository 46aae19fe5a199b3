#pragma once

#include "wave.h"

namespace assetgen {

// The two background tunes, eight bars each, written to loop for as long as a child stays in a
// scene. Every note that rings past the last bar wraps round onto the first one, so the tune is one
// period of an endless piece: the last sample flows into the first with no seam and no silence.
class MusicSynth {
public:
    // F major at 84 beats a minute: a music-box melody over a soft pad and a slow harp.
    static Wave menuTune();
    // G major at 96 beats a minute: a marimba melody with a walking bass and a light shaker.
    static Wave levelTune();

    static constexpr double peakDbfs = -3.0;
};

}  // namespace assetgen
