#include "engine/render/sprite_animation.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteAnimation::update() {
    if (frames.empty()) return;  // nothing to show: the renderer keeps the picture it has
    elapsed_ += frameTime();
    const auto step = static_cast<std::size_t>(std::floor(elapsed_ * framesPerSecond));
    shown_ = step % frames.size();
    gameObject().requireComponent<SpriteRenderer>().sprite = frames[shown_];
}

}  // namespace engine
