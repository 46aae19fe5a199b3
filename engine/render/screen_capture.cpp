#include "engine/render/screen_capture.h"

#include "engine/render/renderer.h"

namespace engine {

Image captureScreen() {
    Renderer* r = renderer();
    return r ? r->capture() : Image{};
}

}  // namespace engine
