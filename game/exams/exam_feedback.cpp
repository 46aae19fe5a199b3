/*
 * Puts the verdict and the explanation of an answered question on the panel and, where a clip
 * exists, has the explanation spoken and captioned. Every reference is optional, and each is
 * tested before use.
 */
#include "game/exams/exam_feedback.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"
#include "game/exams/answer_speaker.h"
#include "game/exams/read_aloud.h"
#include "game/exams/spoken_caption.h"

namespace {
const bool registered = engine::registerComponent<ExamFeedback>("ExamFeedback", [](auto& t) {
    t.field("word", &ExamFeedback::word);
    t.field("explanation", &ExamFeedback::explanation);
    t.field("voice", &ExamFeedback::voice);
    t.field("reading", &ExamFeedback::reading);
    t.field("caption", &ExamFeedback::caption);
    t.field("rightWord", &ExamFeedback::rightWord);
    t.field("wrongWord", &ExamFeedback::wrongWord);
    t.field("clipFolder", &ExamFeedback::clipFolder);
});
}  // namespace

// Empties the texts only; a clip that is still playing goes on.
void ExamFeedback::clear() {
    if (word) word->text = "";
    if (explanation) explanation->text = "";
}

void ExamFeedback::show(bool right, const std::string& explanationText) {
    // The question's reading is stopped first, so that it doesn't talk over the explanation.
    if (reading) reading->silence();
    if (word) word->text = right ? rightWord : wrongWord;
    if (explanation) explanation->text = explanationText;
    if (explanationText.empty() || !voice) return;
    // Without a clip for this text the explanation is only written: no voice and no caption.
    if (engine::AudioClip clip = spokenClip(clipFolder, explanationText)) {
        voice->clip = clip;
        voice->play();
        if (caption) caption->say(explanationText, clip);
    }
}
