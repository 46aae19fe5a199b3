#pragma once
// Plays a scene's tune in an endless loop from its first frame, and lowers it while an exam panel
// is open (told by the level scene's panel status event), so that the question and the exam's own
// loop are heard over it. The tune's source belongs in the music group ("bus": "music"), which the
// player's music setting turns; the sound effects are a group of their own.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class BackgroundMusic : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> music;
    // The share of the tune's own volume it keeps while an exam panel is open.
    float duckVolume = 0.3f;

    // On creation: the player's sound settings are read (and followed from then on).
    void awake() override;
    // First frame: the tune starts, looping.
    void start() override;
    // Every frame until the level scene's panel status event exists (the level's first frame
    // makes it): then listens to it. A scene without one, the menu, never lowers its tune.
    void update() override;
    // The scene is unloaded (or the object destroyed): the tune stops.
    void onDestroy() override;

    // True lowers the tune to duckVolume of its own volume, false brings it back.
    void duck(bool examOpen);

private:
    float ownVolume_ = 1;
    bool listening_ = false;
};
