#pragma once
// A window onto content taller than itself (the score board's list of every user). The view is
// its object's rectangle; the content is a descendant object (the view's first child unless
// `content` names one), laid out with its top at the top of the view when scrolled to the top.
// Everything under the view is clipped to the view's rectangle, in drawing and in hit testing:
// a button scrolled out of sight cannot be clicked.
//
// Scrolled by dragging with the pointer or a finger (a press anywhere in the view, on the
// content's buttons too), by the mouse wheel and by the up and down keys while the pointer is
// over the view or the view was the last thing pressed; always clamped between the top and the
// bottom of the content. A content object carrying an enabled UiText grows to fit the text,
// keeping its top edge, so a list that gets longer becomes scrollable without any set-up.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/ui_clipper.h"
#include "engine/render/ui_drawable.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class GameObject;

class ScrollView : public Behaviour, public PointerHandler, public UiDrawable, public UiClipper {
public:
    // Null: the view's first child.
    ObjectRef content;
    // Pixels one notch of the wheel, and one press of an arrow key, scroll.
    float wheelStep = 60;
    float keyStep = 60;

    // How far the content is scrolled up, in pixels: 0 at the top, maxScroll() at the bottom.
    float scrollPosition() const { return offset_; }
    float maxScroll() const { return maxOffset_; }
    // Clamped to the content.
    void scrollTo(float pixels);

    // Says so in the log when `content` is not under the view: it would never scroll.
    void awake() override;
    void update() override;
    // Lays the content out again before it is drawn: texts set later in the frame count.
    void drawUi(Renderer& r) override;
    bool clipsDescendants() const override { return enabled; }
    void onPointerDown(Vec2 uiPixels) override;
    void onPointerUp(Vec2 uiPixels) override;
    void onDeactivated() override;

private:
    GameObject* contentObject() const;
    void fitToText(GameObject& c);
    void layout();

    float offset_ = 0;
    float applied_ = 0;  // how far the content has been moved up
    float maxOffset_ = 0;
    bool dragging_ = false;
    float dragY_ = 0;
    bool focused_ = false;
    bool pressedThisFrame_ = false;
    // The content's own height before it grew to fit its text, and which object that was.
    std::uint64_t fittedId_ = 0;
    float designedHeight_ = 0;
};

}  // namespace engine
