#pragma once
// The player's frame animation: walk cycles left and right, the climb cycle and a standing frame
// per facing, all by index from one list of frames (0-7 left walk, 8-14 right walk, 16-20 climb,
// 22 standing left, 23 standing right).
// The player is drawn in three layers, body, clothes and hair, each a sprite drawing of its own
// with a frame list of its own; every frame shown is the same index in all three, and the walk's
// mirroring turns all three. Without layer drawings the player's own sprite drawing shows the
// clothes frames alone.
#include <cstdint>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

class PlayerAnimation : public engine::Instance<PlayerAnimation> {
public:
    enum class playerDirection { left = 0, right = 1, climb = 2 };

    std::vector<engine::Sprite> animationSprite;  // the clothes
    std::vector<engine::Sprite> bodyAnimationSprite;
    std::vector<engine::Sprite> hairAnimationSprite;
    engine::Ref<engine::SpriteRenderer> clothesDrawing;
    engine::Ref<engine::SpriteRenderer> bodyDrawing;
    engine::Ref<engine::SpriteRenderer> hairDrawing;
    engine::Ref<engine::ParticleEffect> jumpParticle;

    // On creation: it tells the scenery, which asks, which player it animates.
    void awake() override;
    void setPlayer(engine::ObjectRef p) { player = p; }
    engine::GameObject* getPlayer() const { return player.get(); }
    // Puts an outfit's frames over the first positions of the list; the rest stay.
    void setAnimationSprite(const std::vector<engine::Sprite>& cloth);
    // The same for the body and hair layers (a gender's frames); nothing is shown until the next frame change.
    void setLayerSprites(const std::vector<engine::Sprite>& body, const std::vector<engine::Sprite>& hair);
    // Start a cycle unless a walk cycle runs already.
    void leftWalk();
    void rightWalk();
    // Starts a climb cycle whatever runs: climb cycles overlap.
    void climb();
    void jumpAnimation();
    // The standing frame, 0.33 s later; the caller starts it on a behaviour of its choice.
    engine::Routine setCharacterDirection(int index);

private:
    engine::Routine _walk(int beginIndex, int endIndex, playerDirection direction, float time);
    void showFrame(int index);
    void mirror(bool flip);
    engine::SpriteRenderer* clothes() const;

    engine::ObjectRef player;
    bool leftWalkControl = true;  // no walk cycle running
    // A walk cycle that runs on past a stop overwrites the standing frame with its strides; these
    // let it put the standing frame back at its end. Every walk step passes through
    // leftWalk/rightWalk, even while a cycle runs.
    std::int64_t lastWalkStepFrame = -1;
    std::int64_t standingShownFrame = -1;
    int standingIndex = 23;
};
