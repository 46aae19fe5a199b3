#include "game/scenery/waterfall.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"

namespace {
const bool registered =
    engine::registerComponent<Waterfall>("Waterfall", [](auto& t) { t.field("waterList", &Waterfall::waterList); });
}  // namespace

void Waterfall::start() {
    startLastingRoutine([this] { return _animantionWater(); });
}

engine::Routine Waterfall::_animantionWater() {
    auto& shown = gameObject().requireComponent<engine::SpriteRenderer>();
    std::size_t i = 0;
    for (;;) {
        // The length is looked up at every step, so the list may change while the water runs.
        // With no pictures at all the waterfall keeps the one it has and simply waits.
        if (i >= waterList.size()) i = 0;
        if (!waterList.empty()) shown.sprite = waterList[i];
        co_await wait(0.1f);
        ++i;
    }
}
