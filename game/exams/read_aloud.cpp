/*
 * Reads the shown question and its answers aloud from clips found by their words. Every update
 * compares the texts on the panel with the last ones seen; a change looks the clips up again and
 * shows the speaker button only if there are some. readAloud plays them in turn in a routine, and
 * silence ends both routine and sound.
 */
#include "game/exams/read_aloud.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/banks/read_aloud_text.h"
#include "game/core/preferences.h"
#include "game/exams/answer_speaker.h"
#include "game/exams/exams_handler.h"

namespace {
const bool registered = engine::registerComponent<ReadAloud>("ReadAloud", [](auto& t) {
    t.field("questionText", &ReadAloud::questionText);
    t.field("answerTexts", &ReadAloud::answerTexts);
    t.field("speakerButton", &ReadAloud::speakerButton);
    t.field("voice", &ReadAloud::voice);
    t.field("clipFolder", &ReadAloud::clipFolder);
    t.method("readAloud", &ReadAloud::readAloud);
});
}  // namespace

void ReadAloud::start() { follow(); }

void ReadAloud::update() {
    follow();
    if (!std::exchange(readOnOpen_, false)) return;
    if (Preferences::readsAloudAt(engine::settings().getInt(Preferences::readAloud, Preferences::readAloudDefault),
                                  ExamsHandler::getSelectedLevel()))
        readAloud();
}

// Only noted here and acted on in the next update, so texts set just after the activation are
// still the ones read.
void ReadAloud::onActivated() { readOnOpen_ = true; }

void ReadAloud::setAnswerWords(std::vector<std::string> words) { answerWords_ = std::move(words); }

void ReadAloud::follow() {
    std::vector<std::string> shown;
    if (questionText && !questionText->text.empty()) {
        shown.push_back(questionText->text);
        if (!answerWords_.empty() && !answerTexts.empty()) {
            for (std::size_t i = 0; i < answerWords_.size() && i < answerTexts.size(); ++i)
                if (answerTexts[i] && answerTexts[i]->gameObject().activeInHierarchy())
                    shown.push_back(answerWords_[i]);
        } else {
            for (const auto& label : answerTexts)
                if (label && label->gameObject().activeInHierarchy()) shown.push_back(label->text);
        }
    }
    // looked_ lets the first pass through even when nothing is shown, so the speaker button is
    // hidden from the start.
    if (looked_ && shown == shown_) return;
    looked_ = true;
    shown_ = shown;
    lookUp(shown);
    if (voice && voice->isPlaying()) voice->stop();
    if (speakerButton) speakerButton->setActive(!clips_.empty());
}

void ReadAloud::lookUp(const std::vector<std::string>& shown) {
    clips_.clear();
    if (shown.empty()) return;
    const std::vector<std::string> answers(shown.begin() + 1, shown.end());
    // The build's clip of the question with its answers in the bank's order: right when the
    // order drawn happens to be the bank's, and for a question without answers.
    const std::string words = readAloudText(shown.front(), answers);
    const std::string source = clipFolder + "/" + readAloudClipName(words);
    if (auto path = engine::findAsset(source)) {
        clips_.push_back(engine::AudioClip{source, *path});
        return;
    }
    if (answers.empty()) return;
    engine::AudioClip question = spokenClip(clipFolder, shown.front());
    // Answers are not read without their question, so a missing question clip leaves the list
    // empty.
    if (!question) return;
    clips_.push_back(question);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        engine::AudioClip answer = spokenClip(clipFolder, answers[i]);
        if (!answer) continue;
        // The ordinal follows the answer's place, not the count of clips found: if the second
        // answer has no clip, the third is still announced as the third.
        if (engine::AudioClip number = spokenClip(clipFolder, answerOrdinal(i))) clips_.push_back(number);
        clips_.push_back(answer);
    }
}

void ReadAloud::readAloud() {
    follow();
    if (clips_.empty() || !voice) return;
    // Ends a reading still under way, so two routines never drive the one voice.
    stopAllRoutines();
    startRoutine(_read());
}

void ReadAloud::silence() {
    // Routines go first: _read takes a silent voice as the end of a clip and would go on to the
    // next.
    stopAllRoutines();
    if (voice && voice->isPlaying()) voice->stop();
}

engine::Routine ReadAloud::_read() {
    // Loops over a copy, because follow may rebuild clips_ while this routine waits.
    for (const engine::AudioClip& clip : std::vector<engine::AudioClip>(clips_)) {
        if (voice->isPlaying()) voice->stop();
        voice->clip = clip;
        voice->play();
        co_await waitUntil([this] { return !voice || !voice->isPlaying(); });
        // The voice may be gone after the wait, so it is tested before the next round uses it.
        if (!voice) co_return;
    }
}
