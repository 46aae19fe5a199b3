#include "game/exams/exam_feedback.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/audio/wav_duration.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"
#include "game/exams/answer_speaker.h"
#include "game/exams/read_aloud.h"

namespace {
const bool registered = engine::registerComponent<ExamFeedback>("ExamFeedback", [](auto& t) {
    t.field("word", &ExamFeedback::word);
    t.field("explanation", &ExamFeedback::explanation);
    t.field("voice", &ExamFeedback::voice);
    t.field("reading", &ExamFeedback::reading);
    t.field("rightWord", &ExamFeedback::rightWord);
    t.field("wrongWord", &ExamFeedback::wrongWord);
    t.field("clipFolder", &ExamFeedback::clipFolder);
});
// The web page packs an empty stand-in under each clip's name and lists the sound's length in
// its manifest; the desktop has the clip itself.
float clipSeconds(const engine::AudioClip& clip) {
    if (std::optional<double> length = engine::wavDuration(clip.path)) return static_cast<float>(*length);
    static const nlohmann::json manifest = [] {
        std::optional<std::string> path = engine::findAsset("media.json");
        if (!path) return nlohmann::json::object();
        std::ifstream in(*path);
        return nlohmann::json::parse(in, nullptr, false);
    }();
    if (!manifest.is_object() || !manifest.contains("clips")) return -1;
    const nlohmann::json& entry = manifest["clips"].value(clip.path, nlohmann::json::object());
    return entry.is_object() && entry.contains("seconds") ? entry["seconds"].get<float>() : -1.0f;
}
}  // namespace

void ExamFeedback::clear() {
    speechSeconds_ = 0;
    if (word) word->text = "";
    if (explanation) explanation->text = "";
}

void ExamFeedback::show(bool right, const std::string& explanationText) {
    speechSeconds_ = 0;
    if (reading) reading->silence();
    if (word) word->text = right ? rightWord : wrongWord;
    if (explanation) explanation->text = explanationText;
    if (explanationText.empty() || !voice) return;
    if (engine::AudioClip clip = spokenClip(clipFolder, explanationText)) {
        speechSeconds_ = clipSeconds(clip);
        voice->clip = clip;
        voice->play();
    }
}

bool ExamFeedback::speaking() const { return voice && voice->isPlaying(); }

float speechAfter(const ExamFeedback* feedback, float delay) {
    return feedback ? std::max(0.0f, feedback->speechSeconds() - delay) : 0.0f;
}

engine::WaitUntil feedbackEnded(const ExamFeedback* feedback) {
    return engine::WaitUntil{[feedback] { return !feedback || !feedback->speaking(); }};
}
