#include "game/menu/player_elements.h"

#include "engine/core/registry.h"

namespace {
const bool recordRegistered = engine::registerRecord<PlayerElement>("PlayerElement", [](auto& t) {
    t.field("clothSprite", &PlayerElement::clothSprite);
    t.field("bodySprite", &PlayerElement::bodySprite);
    t.field("gender", &PlayerElement::gender);
    t.field("clothList", &PlayerElement::clothList);
});
const bool registered = engine::registerComponent<PlayerElements>("PlayerElements", [](auto& t) {
    t.field("playerList", &PlayerElements::playerList);
});
}  // namespace
