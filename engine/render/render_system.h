#pragma once
// Draws a scene at the drawing step of the frame: the main camera's background (black, and no
// world, when there is no camera), the world sprites and tile layers by (sortingOrder, creation order), the
// particles (those of live effects, then the bursts left by destroyed objects), then the UI layer in its draw order
// (root UI objects in creation order, each followed by its children depth first; the last drawn is on top, which is
// also what the UI's hit testing assumes). Draws nothing when no renderer is installed, so headless logic tests need
// none.
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/particle_burst.h"

namespace engine {

class Renderer;
struct CameraView;

// The UI pass alone: every UiDrawable in draw order, each object clipped by its clipping
// ancestors (see UiClipper).
void drawUiLayer(const Scene& scene, Renderer& r);

// A headless run of the program needs a picture only now and then (its screenshot, a
// certificate), and drawing every frame in software would cost most of its time: with drawing on
// demand the frame's drawing step draws nothing, and a capture draws the scene as it stands.
void setDrawOnDemand(bool onDemand);
bool drawOnDemand();

class RenderSystem : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene) : scene_(scene) {}
    // The frame's drawing step: drawNow(), unless drawing is on demand.
    void draw() override;
    void drawNow();
    void endOfFrame() override;

    // A burst whose effect's object was destroyed: drawn where it was thrown until its last
    // particle dies.
    void adopt(ParticleBurst burst);
    int orphanedBursts() const { return static_cast<int>(orphans_.size()); }

private:
    void drawWorld(Renderer& r, const CameraView& view);

    Scene& scene_;
    std::vector<ParticleBurst> orphans_;
};

}  // namespace engine
