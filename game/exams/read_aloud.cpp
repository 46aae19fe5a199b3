#include "game/exams/read_aloud.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"
#include "game/exams/read_aloud_text.h"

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

void ReadAloud::update() { follow(); }

std::string ReadAloud::words() const {
    if (!questionText || questionText->text.empty()) return "";
    std::vector<std::string> answers;
    for (const auto& label : answerTexts)
        if (label && label->gameObject().activeInHierarchy()) answers.push_back(label->text);
    return readAloudText(questionText->text, answers);
}

void ReadAloud::follow() {
    const std::string now = words();
    if (looked_ && now == words_) return;
    looked_ = true;
    words_ = now;
    clip_ = {};
    if (!now.empty()) {
        const std::string source = clipFolder + "/" + readAloudClipName(now);
        if (auto path = engine::findAsset(source)) clip_ = engine::AudioClip{source, *path};
    }
    if (voice && voice->isPlaying()) voice->stop();
    if (speakerButton) speakerButton->setActive(static_cast<bool>(clip_));
}

void ReadAloud::readAloud() {
    follow();
    if (!clip_ || !voice) return;
    if (voice->isPlaying()) voice->stop();
    voice->clip = clip_;
    voice->play();
}
