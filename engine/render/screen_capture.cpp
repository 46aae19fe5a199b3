/*
 * Returns the renderer's last frame; with drawing on demand it first draws the current scene, as
 * the frame loop has drawn nothing.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace engine {

Image captureScreen() {
    Renderer* r = renderer();
    if (!r) return Image{};
    if (drawOnDemand()) {
        if (Scene* s = currentScene()) {
            if (auto* rs = s->system<RenderSystem>()) rs->drawNow();
        }
    }
    return r->capture();
}

}  // namespace engine
