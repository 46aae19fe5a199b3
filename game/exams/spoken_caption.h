#pragma once
// The words of an explanation still being read after its exam panel closed: the child walks on
// while the voice finishes, and a child who cannot hear it reads it here. Shown while the voice
// is heard and no exam panel covers the screen (the panel shows the same words itself). It is
// timed by the clip's length in game time, so a fixed-step run shows and hides it on the same
// frames whatever plays the sound (the web page's plays in real time).
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine

class SpokenCaption : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> voice;
    engine::ObjectRef plate;  // the caption's backing, with `text` on it
    engine::Ref<engine::UiText> text;
    std::vector<engine::ObjectRef> panels;

    void awake() override;
    void update() override;
    // The voice has just begun to read `words` from `clip`.
    void say(const std::string& words, const engine::AudioClip& clip);

private:
    void show(bool on);
    bool shown_ = false;
    // Seconds of the clip still to be heard; below 0 while its length is unknown (then the
    // voice's own playing tells).
    float left_ = 0;
};
