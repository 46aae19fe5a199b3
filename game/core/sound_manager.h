#pragma once
// Owns the clips of a scene; everyone else asks for a sound by index:
// 0 success, 1 click, 2 failure, 3 footstep, 4 exam-panel loop, 5 jump.
#include <vector>

#include "engine/core/instance.h"
#include "game/core/sound_elements.h"

class SoundManager : public engine::Instance<SoundManager> {
public:
    std::vector<SoundElements> soundList;

    // Starts the clip; with loop it also turns its loop flag on. Without, the flag is left as it
    // was: a clip once looped keeps looping until stopSound.
    void playSound(int index, bool loop);
    void stopSound(int index);
    // On creation: the player's sound settings are read (and followed from then on), so effects
    // are muted or scaled in every scene that plays any.
    void awake() override;

private:
    SoundElements* element(int index);
};
