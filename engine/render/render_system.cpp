#include "engine/render/render_system.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_drawable.h"
#include "engine/render/ui_layout.h"
#include "engine/render/world_drawable.h"

namespace engine {

namespace {
bool onDemand = false;
}  // namespace

void setDrawOnDemand(bool d) { onDemand = d; }
bool drawOnDemand() { return onDemand; }

void RenderSystem::draw() {
    if (!onDemand) drawNow();
}

void RenderSystem::drawNow() {
    Renderer* r = renderer();
    if (!r) return;
    Camera* camera = mainCamera(scene_);
    r->beginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    // A camera of size 0 (or less) sees no world: there is no sensible scale to draw it at.
    if (camera && camera->orthographicSize > 0) drawWorld(*r, camera->view());
    drawUiLayer(scene_, *r);
    r->endFrame();
}

void RenderSystem::drawWorld(Renderer& r, const CameraView& view) {
    std::vector<const WorldDrawable*> drawables;
    std::vector<const ParticleEffect*> effects;
    for (auto& o : scene_.objects()) {
        if (o->isDestroyed() || o->layer() != Layer::world || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (auto* d = dynamic_cast<const WorldDrawable*>(c.get()))
                drawables.push_back(d);
            else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()))
                effects.push_back(p);
        }
    }
    // Collected in creation order, so a stable sort keeps that order within one sortingOrder.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const WorldDrawable* a, const WorldDrawable* b) { return a->drawOrder() < b->drawOrder(); });
    for (auto* d : drawables) d->drawWorld(r, view);
    for (auto* p : effects) p->drawWorld(r, view);
    for (auto& b : orphans_) b.draw(r, view);
}

void RenderSystem::adopt(ParticleBurst burst) { orphans_.push_back(std::move(burst)); }

void RenderSystem::endOfFrame() {
    // Here rather than in draw(): headless runs without a renderer never draw.
    std::erase_if(orphans_, [](const ParticleBurst& b) { return !b.isPlaying(); });
}

void drawUiLayer(const Scene& scene, Renderer& r) {
    // One order for drawing and hit testing, kept by the UI layer.
    std::optional<Rect> clip;
    for (GameObject* o : uiDrawOrder(scene)) {
        std::optional<Rect> mine = uiClipRect(*o);
        if (mine != clip) r.setClip(clip = mine);
        for (auto& c : o->components())
            if (auto* d = dynamic_cast<UiDrawable*>(c.get())) d->drawUi(r);
    }
    if (clip) r.setClip(std::nullopt);
}

}  // namespace engine
