#include "game/player/player_animation.h"

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/level_events.h"
#include "game/core/sound_manager.h"
#include "game/player/frame_list_rule.h"

namespace {
void copyOver(std::vector<engine::Sprite>& to, const std::vector<engine::Sprite>& from) {
    // Stops at the shorter list: 22 frames copied over 24 leave the last two as they were.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) to[i] = from[i];
}

const bool registered = engine::registerComponent<PlayerAnimation>("PlayerAnimation", [](auto& t) {
    // Frames are shown by fixed numbers, up to 23 (standing right).
    t.field("animationSprite", &PlayerAnimation::animationSprite, engine::ListLength{24});
    t.field("bodyAnimationSprite", &PlayerAnimation::bodyAnimationSprite, noneOrEveryFrame);
    t.field("hairAnimationSprite", &PlayerAnimation::hairAnimationSprite, noneOrEveryFrame);
    t.field("clothesDrawing", &PlayerAnimation::clothesDrawing);
    t.field("bodyDrawing", &PlayerAnimation::bodyDrawing);
    t.field("hairDrawing", &PlayerAnimation::hairDrawing);
    t.field("jumpParticle", &PlayerAnimation::jumpParticle);
});
}  // namespace

void PlayerAnimation::awake() {
    LevelEvents::findPlayer.addListener(*this, [this](engine::GameObject*& found) { found = player.get(); });
}

engine::SpriteRenderer* PlayerAnimation::clothes() const {
    // Without a clothes drawing the player's own is looked up, so the player must be set before a
    // frame is shown or mirrored.
    return clothesDrawing ? clothesDrawing.get() : player->getComponent<engine::SpriteRenderer>();
}

void PlayerAnimation::showFrame(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The clothes index is not range-checked here and relies on the list rule at registration; the
    // other two layers are checked because their lists may be empty.
    if (auto* sprite = clothes()) sprite->sprite = animationSprite[i];
    if (bodyDrawing && i < bodyAnimationSprite.size()) bodyDrawing->sprite = bodyAnimationSprite[i];
    if (hairDrawing && i < hairAnimationSprite.size()) hairDrawing->sprite = hairAnimationSprite[i];
}

void PlayerAnimation::mirror(bool flip) {
    for (engine::SpriteRenderer* sprite : {clothes(), bodyDrawing.get(), hairDrawing.get()})
        if (sprite) sprite->flipX = flip;
}

void PlayerAnimation::setAnimationSprite(const std::vector<engine::Sprite>& cloth) {
    copyOver(animationSprite, cloth);
    startRoutine(setCharacterDirection(22));
}

void PlayerAnimation::setLayerSprites(const std::vector<engine::Sprite>& body,
                                      const std::vector<engine::Sprite>& hair) {
    // A scene may start with no body or hair frames of its own; the gender's then become the list.
    for (auto [to, from] : {std::pair{&bodyAnimationSprite, &body}, std::pair{&hairAnimationSprite, &hair}}) {
        if (to->size() < from->size()) to->resize(from->size());
        copyOver(*to, *from);
    }
}

void PlayerAnimation::leftWalk() {
    // Recorded before the flag test, so steps made during a running cycle count too; the cycle's
    // end needs the latest one.
    lastWalkStepFrame = engine::frameIndex();
    if (!leftWalkControl) return;
    // The end index is exclusive: frames 0 to 7 at 0.08 s each take about 0.64 s.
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
        // Climbing matches neither test and keeps the mirroring last set.
        if (direction == playerDirection::left) mirror(false);
        if (direction == playerDirection::right) mirror(true);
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
    // The end of a walk compares this with the last step: standing shown at frame 120 after a step
    // at 100 is shown again, but a step at 130 prevents it.
    standingShownFrame = engine::frameIndex();
    standingIndex = index;
}
