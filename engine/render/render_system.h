#pragma once
// Draws a scene at the drawing step of the frame: the main camera's background (black, and no
// world, when there is no camera), the world sprites by (sortingOrder, creation order), the
// particles, then the UI layer in its draw order (root UI objects in creation order, each
// followed by its children depth first; the last drawn is on top, which is also what the UI's
// hit testing assumes). Draws nothing when no renderer is installed, so headless logic tests
// need none.
#include "engine/core/scene.h"

namespace engine {

class Renderer;
struct CameraView;

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene) : scene_(scene) {}
    void draw() override;

private:
    void drawWorld(Renderer& r, const CameraView& view);
    void drawUi(Renderer& r);

    Scene& scene_;
};

}  // namespace engine
