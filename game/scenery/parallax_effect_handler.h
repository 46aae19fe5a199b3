#pragma once
// Slides the background layers of the current level point sideways with the player, each at its
// own rate: a layer's x is the player's x divided by the layer's speed, so a larger speed moves
// it less and it looks farther away. Only x is driven; the designer's height stays.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/scenery/parallax_elements.h"

class ParallaxEffectHandler : public engine::Behaviour {
public:
    // Entry p - 1 holds the layers of level point p.
    std::vector<ParallaxElements> parallaxList;
    float mountainLayer0Speed = 1;
    float mountainLayer1Speed = 1;
    float mountainLayer2Speed = 1;
    float buildFollowSpeed = 1;

    // First frame: the level defaults on a fresh device, the player, then both routines (again
    // whenever the object is switched back on).
    void start() override;

private:
    // One mountain layer a step, in turn; each layer thus moves every third step.
    engine::Routine _rocksFollowPlayer();
    engine::Routine _buildsFollowPlayer();
    // Null while the stored level point has no entry (nothing to move then).
    const ParallaxElements* currentLayers() const;
    void follow(const engine::ObjectRef& layer, float offset, float speed);

    engine::ObjectRef player;
};
