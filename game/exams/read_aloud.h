#pragma once
// The speaker button of an exam panel: reads the question shown (and a multiple choice's
// answers) aloud from the clip the build made of those words (read_aloud_text.h). A tap while a
// clip plays starts it again from the beginning, never a second voice over the first. A question
// without a clip (one written in the scene, or added since the last build) hides the button.
// Sits on the panel itself, so it follows what the panel shows while it is open; the voice, on
// the button, falls silent when the panel closes. Answers shown in another order than the bank's
// are read in the order shown: the question alone, then each answer's own clip after its number
// ("Birinci cevap", where the build made that clip). With the "readAloud" setting on (by default
// at levels 1 and 2) the panel reads as it opens.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class UiText;
}  // namespace engine

class ReadAloud : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> questionText;
    // The answer labels in answer order; empty for gap fill and drag-and-drop. A label without
    // a text, or hidden, is not read.
    std::vector<engine::Ref<engine::UiText>> answerTexts;
    engine::ObjectRef speakerButton;
    // Plays the clips: an audio source on the speaker button.
    engine::Ref<engine::AudioSource> voice;
    // Where the clips are looked up like other assets: the build's voices/ folder.
    std::string clipFolder = "voices";

    // First frame, and every frame while the panel is open: the button is shown only when the
    // question on the panel has a clip; a new question silences the old one's clip.
    void start() override;
    void update() override;
    // The speaker button's action.
    void readAloud();
    // The answers' spoken words in the order shown, from the panel as it sets up a question (a
    // picture alone has no text on its label but is named); empty: the labels' texts.
    void setAnswerWords(std::vector<std::string> words);
    // Stops a reading: the answer is in, and the panel has its own word to say.
    void silence();
    // Switched on with its panel: reads at once where the setting says so.
    void onActivated() override;
    // The clips one reading plays, in order.
    const std::vector<engine::AudioClip>& clips() const { return clips_; }

private:
    void follow();
    void lookUp(const std::vector<std::string>& shown);
    engine::Routine _read();

    bool looked_ = false;
    // The texts on the panel the clip was looked up for, as shown: the words are made only when
    // they change, not every frame.
    std::vector<std::string> shown_;
    std::vector<engine::AudioClip> clips_;
    std::vector<std::string> answerWords_;
    bool readOnOpen_ = false;
};
