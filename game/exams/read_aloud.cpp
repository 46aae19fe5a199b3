#include "game/exams/read_aloud.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"
#include "game/banks/read_aloud_text.h"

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

void ReadAloud::follow() {
    std::vector<std::string> shown;
    if (questionText && !questionText->text.empty()) {
        shown.push_back(questionText->text);
        for (const auto& label : answerTexts)
            if (label && label->gameObject().activeInHierarchy()) shown.push_back(label->text);
    }
    if (looked_ && shown == shown_) return;
    looked_ = true;
    shown_ = shown;
    clip_ = {};
    if (!shown.empty()) {
        const std::string words =
            readAloudText(shown.front(), std::vector<std::string>(shown.begin() + 1, shown.end()));
        const std::string source = clipFolder + "/" + readAloudClipName(words);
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
