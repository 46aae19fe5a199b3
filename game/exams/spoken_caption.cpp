#include "game/exams/spoken_caption.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"

namespace {
const bool registered = engine::registerComponent<SpokenCaption>("SpokenCaption", [](auto& t) {
    t.field("voice", &SpokenCaption::voice);
    t.field("plate", &SpokenCaption::plate);
    t.field("text", &SpokenCaption::text);
    t.field("panels", &SpokenCaption::panels);
});
}  // namespace

void SpokenCaption::awake() {
    shown_ = true;
    show(false);
}

void SpokenCaption::say(const std::string& words) {
    if (text) text->text = words;
}

void SpokenCaption::update() {
    const bool heard = voice && voice->isPlaying();
    if (!heard && text) text->text.clear();
    const bool covered = std::any_of(panels.begin(), panels.end(),
                                     [](const engine::ObjectRef& p) { return p && p->activeInHierarchy(); });
    show(heard && !covered && text && !text->text.empty());
}

void SpokenCaption::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (plate) plate->setActive(on);
}
