#include "game/scenery/parallax_effect_handler.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/core/level_events.h"
#include "game/core/saved_state.h"
#include "game/core/stored_level.h"

namespace {

constexpr int levelPoints = 8;
// Where the player's x puts a layer at local x 0.
constexpr float mountainOffset = -10;
constexpr float buildsOffset = 500;

// A divisor of the player's x: never 0, and a layer that runs against the player looks wrong.
const engine::Range speedRange = engine::Range::above(0, 10000);

std::string missingLayers(const std::vector<ParallaxElements>& list) {
    if (list.size() < levelPoints)
        return "expected at least " + std::to_string(levelPoints) + " entries (one per level point), found " +
               std::to_string(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ParallaxElements& e = list[i];
        const char* missing = !e.mountainLayer0   ? "mountainLayer0"
                              : !e.mountainLayer1 ? "mountainLayer1"
                              : !e.mountainLayer2 ? "mountainLayer2"
                              : !e.builds         ? "builds"
                                                  : nullptr;
        if (!missing) continue;
        // Appended piece by piece: GCC 12 at -O3 misreads `"[" + ...` as an overlapping copy.
        std::string message = "[";
        message += std::to_string(i);
        message += "]: ";
        message += missing;
        message += " is not set";
        return message;
    }
    return "";
}

const bool registered =
    engine::registerRecord<ParallaxElements>("ParallaxElements",
                                             [](auto& t) {
                                                 t.field("mountainLayer0", &ParallaxElements::mountainLayer0);
                                                 t.field("mountainLayer1", &ParallaxElements::mountainLayer1);
                                                 t.field("mountainLayer2", &ParallaxElements::mountainLayer2);
                                                 t.field("builds", &ParallaxElements::builds);
                                             }) &&
    engine::registerComponent<ParallaxEffectHandler>("ParallaxEffectHandler", [](auto& t) {
        t.field("parallaxList", &ParallaxEffectHandler::parallaxList, missingLayers);
        t.field("mountainLayer0Speed", &ParallaxEffectHandler::mountainLayer0Speed, speedRange);
        t.field("mountainLayer1Speed", &ParallaxEffectHandler::mountainLayer1Speed, speedRange);
        t.field("mountainLayer2Speed", &ParallaxEffectHandler::mountainLayer2Speed, speedRange);
        t.field("buildFollowSpeed", &ParallaxEffectHandler::buildFollowSpeed, speedRange);
    });

}  // namespace

void ParallaxEffectHandler::start() {
    // The layers follow the point the chapters lay out, which may still need its repair.
    readStoredLevel();
    engine::GameObject* followed = nullptr;
    LevelEvents::findPlayer.invoke(followed);
    if (!followed) throw engine::LookupError("the scene has no animated player for the background to follow");
    player = followed;
    startLastingRoutine([this] { return _rocksFollowPlayer(); });
    startLastingRoutine([this] { return _buildsFollowPlayer(); });
}

const ParallaxElements* ParallaxEffectHandler::currentLayers() const {
    // The stored point is read at every step: the moment a balloon touch stores the next one,
    // its layers take over and the last ones stay where they were. A point with no entry (a
    // store written by hand, a short list edited at run time) moves nothing rather than reading
    // past the list.
    int p = SavedState::storedLevelPoint();
    if (p < 1 || static_cast<std::size_t>(p) > parallaxList.size()) return nullptr;
    return &parallaxList[static_cast<std::size_t>(p - 1)];
}

void ParallaxEffectHandler::follow(const engine::ObjectRef& layer, float offset, float speed) {
    // A layer destroyed meanwhile is left out; the other layers go on following.
    if (!layer) return;
    float x = (player->position().x + offset) / speed;
    layer->setLocalPosition({x, layer->localPosition().y, 0});
}

engine::Routine ParallaxEffectHandler::_rocksFollowPlayer() {
    for (;;) {
        if (auto* layers = currentLayers()) follow(layers->mountainLayer0, mountainOffset, mountainLayer0Speed);
        co_await wait(0.01f);
        if (auto* layers = currentLayers()) follow(layers->mountainLayer1, mountainOffset, mountainLayer1Speed);
        co_await wait(0.01f);
        if (auto* layers = currentLayers()) follow(layers->mountainLayer2, mountainOffset, mountainLayer2Speed);
        co_await wait(0.01f);
    }
}

engine::Routine ParallaxEffectHandler::_buildsFollowPlayer() {
    for (;;) {
        if (auto* layers = currentLayers()) follow(layers->builds, buildsOffset, buildFollowSpeed);
        co_await wait(0.01f);
    }
}
