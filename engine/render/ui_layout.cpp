/*
 * Works out UI rectangles, draw order and clipping from the object tree. Nothing is cached: each
 * call reads the tree as it stands, so a moved or switched-off object counts at once.
 */
#include "engine/render/ui_layout.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/ui_clipper.h"

namespace engine {

UiBox uiBox(const GameObject& o) {
    Vec3 p = o.position();
    Vec3 s = o.lossyScale();
    Vec2 scale{std::fabs(s.x), std::fabs(s.y)};
    Vec2 sz = o.size();
    return {{p.x, p.y}, {std::fabs(sz.x) * scale.x, std::fabs(sz.y) * scale.y}, s.x < 0, s.y < 0, scale};
}

namespace {
void collect(GameObject& o, std::vector<GameObject*>& out) {
    // Returning before the children are visited drops the whole subtree, even children that are
    // active themselves.
    if (!o.activeSelf() || o.isDestroyed() || o.layer() != Layer::ui) return;
    out.push_back(&o);
    for (GameObject* c : o.children()) collect(*c, out);
}
}  // namespace

std::optional<Rect> uiClipRect(const GameObject& o) {
    std::optional<Rect> clip;
    // Starts at the parent, so an object that clips does not clip itself.
    for (const GameObject* a = o.parent(); a; a = a->parent()) {
        bool clips = false;
        for (auto& c : a->components()) {
            if (auto* k = dynamic_cast<const UiClipper*>(c.get()); k && k->clipsDescendants()) clips = true;
        }
        if (!clips) continue;
        Rect r = uiBox(*a).rect();
        clip = clip ? clip->intersect(r) : r;
    }
    return clip;
}

bool uiShownAt(const GameObject& o, Vec2 p) {
    std::optional<Rect> clip = uiClipRect(o);
    // No rectangle means unclipped; an empty one would mean fully hidden.
    return !clip || clip->contains(p);
}

std::vector<GameObject*> uiDrawOrder(const Scene& scene) {
    std::vector<GameObject*> out;
    for (auto& o : scene.objects())
        if (!o->parent()) collect(*o, out);
    return out;
}

}  // namespace engine
