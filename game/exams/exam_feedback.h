#pragma once
// What an exam panel tells a child after the answer, beside the marks on the answers: a word
// ("Doğru!", or "Doğrusu bu" pointing to the right answer now shown), and the question's
// explanation, shown under the question and read from the clip the build made of it. The panel
// closes only once its delay and that clip have both ended, so the sentence is never cut off.
// Its voice is an object of its own, outside the panel: the clip has ended as the panel closes,
// and a sound that still lingers on a slower device ends by itself rather than cut.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine
class ReadAloud;

class ExamFeedback : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> word;
    engine::Ref<engine::UiText> explanation;
    engine::Ref<engine::AudioSource> voice;
    // The panel's reading of the question, stopped as the answer is judged; may be unset.
    engine::Ref<ReadAloud> reading;
    std::string rightWord = "Doğru!";
    std::string wrongWord = "Doğrusu bu";
    std::string clipFolder = "voices";

    // Nothing said: a fresh question.
    void clear();
    // The word for a right or a wrong answer, and the explanation (may be empty) with its clip.
    void show(bool right, const std::string& explanationText);
    // While the explanation's clip still speaks.
    bool speaking() const;
    // How long the explanation shown last is read, from its clip; 0 without one, and below 0
    // when the clip's length cannot be read before it is heard (a page that fetches it then).
    float speechSeconds() const { return speechSeconds_; }

private:
    float speechSeconds_ = 0;
};

// The wait of a panel's closing routine after its `delay`, begun as the answer was judged: until
// the explanation has been read too. The clip's length counts in game time, so a run at a fixed
// frame time closes on the same frame whichever audio plays it.
float speechAfter(const ExamFeedback* feedback, float delay);
// For a clip of unknown length: as long as it still speaks.
engine::WaitUntil feedbackEnded(const ExamFeedback* feedback);
