#pragma once
// A text label (DejaVu Sans, UTF-8): aligned left, centred or right inside its object's
// rectangle and centred vertically, optionally wrapped at the rectangle's width, and scaled
// with the object (a label tweened to scale 2 is drawn twice as big).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_drawable.h"
#include "engine/ui/text_image.h"

namespace engine {

class UiText : public Component, public UiDrawable {
public:
    // Some twenty times the longest label of the game: far past any text a child reads on one
    // screen, and rasterising a megabyte of text would take hundreds of megabytes.
    static constexpr std::size_t maxTextBytes = 16384;

    std::string text;
    int fontSize = 24;
    Color color{0, 0, 0, 1};
    TextAlign alignment = TextAlign::left;
    bool wrap = false;
    // A line longer than the rectangle is drawn smaller until it fits, rather than running past
    // the rectangle's edge: for texts a designer cannot know the length of, such as a child's name.
    bool shrinkToFit = false;
    // Labels let clicks through to the button under them unless told otherwise.
    bool raycastTarget = false;
    bool enabled = true;

    void drawUi(Renderer& r) override;
    // The rasterised text's size in its own pixels (before the object's scale); 0 by 0 when
    // there is nothing to draw or no rasterizer (bare tests).
    Vec2 textSize();

private:
    ImagePtr picture();

    TextImage image_;
    std::size_t refusedSize_ = 0;  // the over-long text last logged, so it is logged once
};

// The characters of `text` the installed font draws as empty boxes, each once, in the order they
// first appear; empty without a rasterizer (bare tests, headless runs that draw nothing).
std::u32string missingGlyphs(const std::string& text);
// "U+2603 ☃" for messages.
std::string describeCharacter(char32_t c);

// Scene files write the alignment as "left", "center" or "right".
void readField(const Json& j, TextAlign& out, BindContext& ctx);

}  // namespace engine
