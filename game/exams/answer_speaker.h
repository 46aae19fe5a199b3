#pragma once
// The small speaker beside one answer: says that answer's word from the clip the build made of
// it, for a child who cannot read it yet. An answer without a clip hides its speaker.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

class AnswerSpeaker : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> voice;
    std::string clipFolder = "voices";

    // The word the answer now on the button is said as; empty: nothing to say.
    void setWord(const std::string& spoken);
    // The speaker's action; a tap while it speaks starts it again.
    void speak();
    const engine::AudioClip& clip() const { return clip_; }

private:
    engine::AudioClip clip_;
};

// The clip the build made of `words` in `folder`, or none.
engine::AudioClip spokenClip(const std::string& folder, const std::string& words);
