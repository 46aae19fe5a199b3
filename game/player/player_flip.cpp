#include "game/player/player_flip.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
const bool registered = engine::registerComponent<PlayerFlip>("PlayerFlip", [](auto&) {});
constexpr float drawnScale = 1.8f;
}  // namespace

void PlayerFlip::flipPlayer(flipDirection direction, const engine::ObjectRef& player) {
    engine::log("flip player");
    switch (direction) {
        case flipDirection::left:
            player->setLocalScale({-drawnScale, drawnScale, drawnScale});
            break;
        case flipDirection::right:
            player->setLocalScale({drawnScale, drawnScale, drawnScale});
            break;
        default:
            break;
    }
}
