/*
 * Finds the recorded clip for an answer's words and plays it through the component's audio source.
 * setWord looks the clip up and shows or hides the object by whether there is one; speak plays the
 * clip kept from the last setWord.
 */
#include "game/exams/answer_speaker.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "game/banks/read_aloud_text.h"

namespace {
const bool registered = engine::registerComponent<AnswerSpeaker>("AnswerSpeaker", [](auto& t) {
    t.field("voice", &AnswerSpeaker::voice);
    t.field("clipFolder", &AnswerSpeaker::clipFolder);
    t.method("speak", &AnswerSpeaker::speak);
});
}  // namespace

engine::AudioClip spokenClip(const std::string& folder, const std::string& words) {
    if (words.empty()) return {};
    const std::string source = folder + "/" + readAloudClipName(readAloudText(words));
    if (auto path = engine::findAsset(source)) return engine::AudioClip{source, *path};
    return {};
}

void AnswerSpeaker::setWord(const std::string& spoken) {
    clip_ = spokenClip(clipFolder, spoken);
    // The voice may still be saying the previous word, which no longer belongs to the button.
    if (voice && voice->isPlaying()) voice->stop();
    gameObject().setActive(static_cast<bool>(clip_));
}

void AnswerSpeaker::speak() {
    if (!clip_ || !voice) return;
    if (voice->isPlaying()) voice->stop();
    voice->clip = clip_;
    voice->play();
}
