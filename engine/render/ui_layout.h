#pragma once
// Where a UI object sits on the 1280x720 screen and in which order UI objects are drawn.
// UI elements stay upright: nothing in the game turns one, and hit tests stay rectangle tests.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

class Scene;

struct UiBox {
    Vec2 center;
    Vec2 size;           // the object's size() times its lossy scale, never negative
    bool flipX = false;  // a negative scale mirrors pictures
    bool flipY = false;
    Vec2 scale{1, 1};  // absolute lossy scale, for what is drawn at its own size (text)

    Rect rect() const { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }
    bool visible() const { return size.x > 0 && size.y > 0; }
};

UiBox uiBox(const GameObject& o);

// Active UI objects as they are drawn: root UI objects in creation order, each followed by its
// children depth first. The last one is on top.
std::vector<GameObject*> uiDrawOrder(const Scene& scene);

// The part of the screen where `o` can be seen and hit: the rectangles of its ancestors that clip
// (see UiClipper), intersected; nothing when no ancestor clips.
std::optional<Rect> uiClipRect(const GameObject& o);
// True when `uiPixels` is not clipped away from `o`.
bool uiShownAt(const GameObject& o, Vec2 uiPixels);

}  // namespace engine
