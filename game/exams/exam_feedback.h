#pragma once
// What an exam panel tells a child after the answer, beside the marks on the answers: a word
// ("Doğru!", or "Doğrusu bu" pointing to the right answer now shown), and the question's
// explanation, shown under the question and read from the clip the build made of it. The panel
// closes after its delay as ever, so a long sentence never holds the child still while the
// enemies walk on; its voice is an object of its own, outside the panel, that reads the sentence
// to its end, and the caption there shows its words until then (spoken_caption.h).
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine
class ReadAloud;
class SpokenCaption;

class ExamFeedback : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> word;
    engine::Ref<engine::UiText> explanation;
    engine::Ref<engine::AudioSource> voice;
    // The panel's reading of the question, stopped as the answer is judged; may be unset.
    engine::Ref<ReadAloud> reading;
    // Shows the explanation's words while its clip is heard after the panel closed; may be unset.
    engine::Ref<SpokenCaption> caption;
    std::string rightWord = "Doğru!";
    std::string wrongWord = "Doğrusu bu";
    std::string clipFolder = "voices";

    // Nothing said: a fresh question.
    void clear();
    // The word for a right or a wrong answer, and the explanation (may be empty) with its clip.
    void show(bool right, const std::string& explanationText);
};
