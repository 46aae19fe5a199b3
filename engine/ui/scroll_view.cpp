#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/ui_text.h"

namespace engine {

GameObject* ScrollView::contentObject() const {
    GameObject& view = gameObject();
    GameObject* c = content.get();
    if (!c) c = view.child(0);
    // Content outside the view would neither be clipped nor reached by its drags.
    if (!c || c->isDestroyed() || !c->isDescendantOf(view)) return nullptr;
    return c;
}

void ScrollView::awake() {
    if (content && !content->isDescendantOf(gameObject()))
        log("ScrollView \"" + gameObject().name() + "\": its content \"" + content->name() +
            "\" is not under it, so it is neither scrolled nor clipped");
}

void ScrollView::scrollTo(float pixels) {
    offset_ = pixels;
    layout();
}

void ScrollView::onPointerDown(Vec2 p) {
    dragging_ = true;
    dragY_ = p.y;
    focused_ = true;
    pressedThisFrame_ = true;
}

void ScrollView::onPointerUp(Vec2) { dragging_ = false; }

void ScrollView::onDeactivated() {
    dragging_ = false;
    focused_ = false;
}

void ScrollView::update() {
    const Input& in = input();
    // A press that did not reach the view went somewhere else: the keys are no longer its.
    if (in.pointerPressedThisFrame() && !pressedThisFrame_) focused_ = false;
    pressedThisFrame_ = false;
    if (dragging_ && in.pointerHeld()) {
        // The content follows the finger: moving it up scrolls further down the list.
        offset_ += dragY_ - in.pointerPosition().y;
        dragY_ = in.pointerPosition().y;
    } else {
        dragging_ = false;
    }
    GameObject& view = gameObject();
    bool hovered = uiBox(view).rect().contains(in.pointerPosition()) && uiShownAt(view, in.pointerPosition());
    if (hovered || focused_) {
        offset_ -= in.wheelDelta() * wheelStep;
        if (in.getKeyDown(Key::down)) offset_ += keyStep;
        if (in.getKeyDown(Key::up)) offset_ -= keyStep;
    }
    layout();
}

void ScrollView::drawUi(Renderer&) { layout(); }

void ScrollView::fitToText(GameObject& c) {
    UiText* text = c.getComponent<UiText>();
    if (!text || !text->enabled) return;
    if (fittedId_ != c.id()) {
        fittedId_ = c.id();
        designedHeight_ = c.size().y;
    }
    float height = std::max(designedHeight_, text->textSize().y);
    Vec2 size = c.size();
    if (size.y == height) return;
    float top = uiBox(c).rect().y;
    c.setSize({size.x, height});
    Vec3 at = c.position();
    at.y += top - uiBox(c).rect().y;
    c.setPosition(at);
}

void ScrollView::layout() {
    GameObject* c = contentObject();
    if (!c) {
        offset_ = maxOffset_ = applied_ = 0;
        return;
    }
    fitToText(*c);
    Rect view = uiBox(gameObject()).rect();
    Rect now = uiBox(*c).rect();
    // Where the content's top is when scrolled to the top: it has been moved up by applied_.
    float restTop = now.y + applied_;
    maxOffset_ = std::max(0.0f, restTop + now.h - (view.y + view.h));
    offset_ = std::clamp(offset_, 0.0f, maxOffset_);
    float shift = applied_ - offset_;
    applied_ = offset_;
    if (shift == 0) return;
    Vec3 at = c->position();
    at.y += shift;
    c->setPosition(at);
}

}  // namespace engine
