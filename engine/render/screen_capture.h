#pragma once
// The certificate is a picture of the screen as the player last saw it.
#include "engine/core/image.h"

namespace engine {

// The last frame drawn (the scene as it stands when drawing is on demand), at the logical
// 1280x720 size; an empty image when nothing draws.
Image captureScreen();

}  // namespace engine
