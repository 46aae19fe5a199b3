#pragma once
// Flips its object's SpriteRenderer through a list of pictures at a steady rate, for as long as
// the object is active: an enemy's two steps, a flag in the wind. Only the picture changes, so
// whatever else sets the renderer (a mirror flag, a tint) keeps its say.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteAnimation : public Behaviour {
public:
    std::vector<Sprite> frames;
    float framesPerSecond = 4;

    // Every frame: the picture that the time since the first frame falls on. Counting from the
    // clock rather than stepping one picture a frame keeps the rate whatever the frame rate.
    void update() override;

    // The place in `frames` shown now (0 before the first update).
    std::size_t shownFrame() const { return shown_; }

private:
    double elapsed_ = 0;
    std::size_t shown_ = 0;
};

}  // namespace engine
