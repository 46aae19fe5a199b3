#pragma once
// Plays one clip for its object. Every play(), and every stop() of a source that is playing, is
// told to the sound listeners (the trace, tests) with the object's name, the clip's name and the
// loop flag at that moment; a playing source whose heard volume changes tells the volume listeners.
#include <cstdint>

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip clip;
    float volume = 1;
    AudioBus bus = AudioBus::effects;
    bool loop = false;
    // Starts the clip whenever the object becomes active (after a scene file is bound, too).
    bool playOnAwake = false;

    // Restarts the clip from its beginning.
    void play();
    void stop();
    bool isPlaying() const;
    // Takes effect at once on a playing clip: switched off, the round that plays is the last.
    void setLoop(bool on);
    void setVolume(float v);
    // What the player hears it at: its own volume times its group's.
    float heardVolume() const;
    // Tells every source of the group that has a voice (setBusVolume calls it).
    static void busVolumeChanged(AudioBus bus);

    void onActivated() override;
    // A switched-off object falls silent, as it would stop being heard.
    void onDeactivated() override;
    void onDetached() override;

private:
    bool hasVoice() const;
    int voice();
    void report(bool play) const;
    void applyVolume(float heardBefore);

    std::uint64_t epoch_ = 0;  // of the backend the voice belongs to; 0: none yet
    int voice_ = 0;
};

}  // namespace engine
