#include "game/player/player_animation.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<PlayerAnimation>("PlayerAnimation", [](auto& t) {
    // Frames are shown by fixed numbers, up to 23 (standing right).
    t.field("animationSprite", &PlayerAnimation::animationSprite, engine::ListLength{24});
    t.field("jumpParticle", &PlayerAnimation::jumpParticle);
});
}  // namespace

void PlayerAnimation::showFrame(int index) {
    if (auto* sprite = player->getComponent<engine::SpriteRenderer>())
        sprite->sprite = animationSprite[static_cast<std::size_t>(index)];
}

void PlayerAnimation::setAnimationSprite(const std::vector<engine::Sprite>& cloth) {
    for (std::size_t i = 0; i < cloth.size() && i < animationSprite.size(); ++i) animationSprite[i] = cloth[i];
    startRoutine(setCharacterDirection(22));
}

void PlayerAnimation::leftWalk() {
    lastWalkStepFrame = engine::frameIndex();
    if (!leftWalkControl) return;
    startRoutine(_walk(0, 8, playerDirection::left, 0.08f));
    leftWalkControl = false;
}

void PlayerAnimation::rightWalk() {
    lastWalkStepFrame = engine::frameIndex();
    if (!leftWalkControl) return;
    startRoutine(_walk(8, 15, playerDirection::right, 0.08f));
    leftWalkControl = false;
}

void PlayerAnimation::climb() { startRoutine(_walk(16, 21, playerDirection::climb, 0.07f)); }

void PlayerAnimation::jumpAnimation() {
    if (jumpParticle) jumpParticle->play();
}

engine::Routine PlayerAnimation::_walk(int beginIndex, int endIndex, playerDirection direction, float time) {
    for (int i = beginIndex; i < endIndex; ++i) {
        showFrame(i);
        auto* sprite = player->getComponent<engine::SpriteRenderer>();
        if (sprite && direction == playerDirection::left) sprite->flipX = false;
        if (sprite && direction == playerDirection::right) sprite->flipX = true;
        co_await wait(time);
    }
    SoundManager::instance->playSound(3, false);
    leftWalkControl = true;
    // A walk step since the standing frame came means the player walks again (routines resume
    // after the frame update, so a step in that same frame is seen as later).
    if (direction != playerDirection::climb && standingShownFrame > lastWalkStepFrame) showFrame(standingIndex);
}

engine::Routine PlayerAnimation::setCharacterDirection(int index) {
    co_await wait(0.33f);
    showFrame(index);
    standingShownFrame = engine::frameIndex();
    standingIndex = index;
}
