// What the UI components ask the renderer to draw, and where.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "fake_renderer.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Draws the scene through a fake renderer and hands back the calls it received, so the tests can
// check rectangles, colours and pictures without any real output. Each list holds one draw alone.
// Tests that compare or look longer copy it with a plain auto, since the reference points at a
// list that the next draw fills anew.
struct UiDraw : uitest::UiTest {
    uitest::FakeDrawing drawing;
    const std::vector<uitest::DrawCall>& draw() { return drawing.draw(scene); }
};

// Two by two pixels, opaque, with red unlike green and blue, so a copy turned grey can be told
// from it.
ImagePtr redPicture() {
    auto img = std::make_shared<Image>();
    img->width = img->height = 2;
    for (int i = 0; i < 4; ++i)
        for (std::uint8_t channel : {200, 40, 40, 255}) img->rgba.push_back(channel);
    return img;
}

// The rectangle is centred on the position: 640 less half of 200 gives a left edge of 540. A
// parent's scale multiplies the child's size, and the parent, having no picture, adds no call of
// its own.
TEST_F(UiDraw, AnImageFillsItsRectangleScaledWithItsObject) {
    auto& panel = uiObject("panel", {640, 360}, {200, 100});
    auto& image = panel.addComponent<UiImage>();
    image.color = {0, 0.5f, 1, 1};
    auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].filled);
    EXPECT_EQ(calls[0].color, image.color);
    EXPECT_EQ(calls[0].rect.x, 540);
    EXPECT_EQ(calls[0].rect.w, 200);

    auto& parent = uiObject("root", {640, 360}, {10, 10});
    panel.setParent(&parent);
    parent.setLocalScale({2, 2, 1});
    calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rect.w, 400);
    EXPECT_EQ(calls[0].rect.h, 200);

    parent.setLocalScale({0, 0, 1});
    EXPECT_TRUE(draw().empty());
    // Back to full size, so that the empty list after this can only come from the switched-off
    // component.
    parent.setLocalScale({1, 1, 1});
    image.enabled = false;
    EXPECT_TRUE(draw().empty());
}

// A focus ring or a chosen mark frames what lies under it and leaves its middle alone; a
// see-through frame is painted once at every pixel, corners too.
TEST_F(UiDraw, AnOutlinedImageDrawsOnlyAFrameInsideItsRectangle) {
    // The rectangle runs from 540 to 740 and from 310 to 410, so a frame of 8 ends at 548 on the
    // left and at 318 on top.
    auto& ring = uiObject("ring", {640, 360}, {200, 100});
    auto& image = ring.addComponent<UiImage>();
    image.color = {1, 0.9f, 0.2f, 0.5f};
    image.outline = 8;
    struct Probe {
        Vec2 at;
        int covered;
    };
    // Each point gives the number of drawn strips that should hold it: 1 on the frame, 0 in the
    // middle and outside. The corner at 541,311 belongs to two sides and must still count once, or
    // its half-transparent colour would be painted twice.
    const Probe probes[] = {
        {{640, 360}, 0},    {{541, 360}, 1}, {{547.5f, 360}, 1}, {{548.5f, 360}, 0}, {{739, 360}, 1}, {{640, 311}, 1},
        {{640, 318.5f}, 0}, {{640, 409}, 1}, {{541, 311}, 1},    {{739, 409}, 1},    {{539, 360}, 0}, {{640, 411}, 0},
    };
    auto calls = draw();
    for (const Probe& p : probes) {
        int covered = 0;
        for (const auto& c : calls) {
            EXPECT_TRUE(c.filled);
            // Adds one for every call holding the point, so overlapping strips show up as 2.
            covered += c.rect.contains(p.at);
        }
        EXPECT_EQ(covered, p.covered) << p.at.x << "," << p.at.y;
    }
    // Half the height is 50, so strips of 80 from top and bottom would overlap if they were not
    // cut back.
    image.outline = 80;  // wider than half the rectangle: all of it, once
    calls = draw();
    for (Vec2 at : {Vec2{640, 360}, Vec2{541, 311}, Vec2{739, 409}}) {
        int covered = 0;
        for (const auto& c : calls) covered += c.rect.contains(at);
        EXPECT_EQ(covered, 1) << at.x << "," << at.y;
    }
}

TEST_F(UiDraw, ASpriteIsStretchedOverTheRectangleAndMirroredByANegativeScale) {
    auto& panel = uiObject("panel", {100, 100}, {64, 32});
    auto& image = panel.addComponent<UiImage>();
    image.sprite.image = redPicture();
    // A negative scale mirrors the picture but must not reach the rectangle: the width stays 64
    // and flipX carries the sign.
    panel.setLocalScale({-1, 1, 1});
    auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].filled);
    EXPECT_EQ(calls[0].image, image.sprite.image);
    EXPECT_EQ(calls[0].rect.w, 64);
    EXPECT_TRUE(calls[0].flipX);
}

// The label spans 490 to 790. With 90 pixels of text the left edge is 490, 640 - 45 = 595, or 790
// - 90 = 700, and a height of 20 centred on 360 starts at 350.
TEST_F(UiDraw, TextIsAlignedInsideTheRectangleAndCentredVertically) {
    auto& label = uiObject("label", {640, 360}, {300, 100});
    auto& text = label.addComponent<UiText>();
    text.text = "Puan : 35";  // 90 px wide in the fake font
    text.fontSize = 20;
    struct Case {
        TextAlign align;
        float left;
    } cases[] = {{TextAlign::left, 490}, {TextAlign::center, 595}, {TextAlign::right, 700}};
    for (auto& c : cases) {
        text.alignment = c.align;
        auto calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FLOAT_EQ(calls[0].rect.x, c.left) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(calls[0].rect.y, 350);
        EXPECT_FLOAT_EQ(calls[0].rect.w, 90);
    }
    // Scaled by two the text is 180 by 40, so its left edge moves out to 640 - 90 = 550 while the
    // centre stays.
    label.setLocalScale({2, 2, 1});  // a pulsing score label grows about its centre
    text.alignment = TextAlign::center;
    auto calls = draw();
    EXPECT_FLOAT_EQ(calls[0].rect.w, 180);
    EXPECT_FLOAT_EQ(calls[0].rect.h, 40);
    EXPECT_FLOAT_EQ(calls[0].rect.x, 550);
}

// The fake font counts 10 pixels a character whatever the size. The long name has 32 characters,
// so 320 pixels shrink by 300/320 and the height goes from 40 to 37.5; the short one is never
// enlarged to fill the label.
TEST_F(UiDraw, AShrinkingTextLongerThanItsRectangleIsDrawnSmallerInsideIt) {
    auto& label = uiObject("name", {640, 360}, {300, 100});
    auto& text = label.addComponent<UiText>();
    text.fontSize = 40;
    text.alignment = TextAlign::center;
    text.shrinkToFit = true;
    struct Case {
        const char* text;
        float width, height;
    } cases[] = {
        {"Ayşe", 40, 40},                                  // fits: drawn as rasterised
        {"Ayşenur_Gülbahar_Karaosmanoğlu12", 300, 37.5f},  // 320 px: scaled to the width
    };
    for (auto& c : cases) {
        text.text = c.text;
        auto calls = draw();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FLOAT_EQ(calls[0].rect.w, c.width) << c.text;
        EXPECT_FLOAT_EQ(calls[0].rect.h, c.height) << c.text;
        EXPECT_FLOAT_EQ(calls[0].rect.x + calls[0].rect.w / 2, 640) << c.text;
    }
    text.shrinkToFit = false;  // other labels keep their size and may run over
    // The text is still the long name from the last case, now 10 pixels over the label on either
    // side.
    EXPECT_FLOAT_EQ(draw()[0].rect.w, 320);
}

// Counts the requests to the rasteriser: drawing again, moving and scaling reuse the first result,
// while text, colour, size and wrapping each ask for a new one.
TEST_F(UiDraw, TextIsRasterisedAgainOnlyWhenItsLookChanges) {
    auto& label = uiObject("label", {640, 360}, {200, 100});
    auto& text = label.addComponent<UiText>();
    text.text = "Merhaba";
    auto& requests = drawing.rasterizer.requests;
    draw();
    draw();
    EXPECT_EQ(requests.size(), 1u);
    label.setPosition({100, 100, 0});
    label.setLocalScale({3, 3, 1});
    draw();
    EXPECT_EQ(requests.size(), 1u);

    // There is a draw after every change, so each makes its own request: one from before and four
    // here give five, in this order.
    text.text = "Şimdi";
    draw();
    text.color = {1, 0, 0, 1};
    draw();
    text.fontSize = 40;
    draw();
    text.wrap = true;
    draw();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[1].text, "Şimdi");
    EXPECT_EQ(requests[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(requests[3].pixelSize, 40);
    // The wrap width is the label's own 200, not the 600 it covers at its scale of three.
    EXPECT_EQ(requests[4].wrapWidth, 200);
    EXPECT_EQ(requests[3].wrapWidth, 0);

    text.text.clear();
    EXPECT_TRUE(draw().empty());
}

// A button with a face and a caption as its child. The face is drawn first, so call 0 is the face
// and call 1 the caption.
struct UiButtonLook : UiDraw {
    GameObject& object = uiObject("send", {640, 360}, {200, 80});
    Button& button = object.addComponent<Button>();
    UiImage& face = object.addComponent<UiImage>();
    GameObject& captionObject = uiObject("caption", {640, 360}, {180, 60}, &object);
    UiText& caption = captionObject.addComponent<UiText>();
    UiButtonLook() {
        face.color = {0.4f, 0.8f, 0.2f, 1};
        caption.text = "Gönder";
    }
};

TEST_F(UiButtonLook, PressedTintedAndDisabledGreyedAtHalfAlphaWithItsCaptionDimmed) {
    auto normal = draw();
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].color, face.color);
    EXPECT_EQ(normal[1].color.a, 1);

    press({640, 360});
    auto pressed = draw();
    // A press multiplies the face's colour by 0.78, which takes green from 0.8 to 0.624.
    EXPECT_NEAR(pressed[0].color.g, 0.8f * 0.78f, 1e-5f);
    // Let go before the button is disabled, so the pressed tint cannot mix into the grey.
    release({640, 360});

    button.interactable = false;
    auto off = draw();
    ASSERT_EQ(off.size(), 2u);
    // The usual luma weights give 0.1196 + 0.4696 + 0.0228 = 0.612, expected in all three
    // channels; the alpha is halved separately, for the caption too.
    float grey = 0.299f * 0.4f + 0.587f * 0.8f + 0.114f * 0.2f;
    EXPECT_NEAR(off[0].color.r, grey, 1e-5f);
    EXPECT_NEAR(off[0].color.g, grey, 1e-5f);
    EXPECT_NEAR(off[0].color.b, grey, 1e-5f);
    EXPECT_FLOAT_EQ(off[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(off[1].color.a, 0.5f);
}

TEST_F(UiButtonLook, ADisabledButtonsSpriteIsDrawnInGrey) {
    face.sprite.image = redPicture();
    button.interactable = false;
    auto calls = draw();
    ASSERT_FALSE(calls.empty());
    ASSERT_NE(calls[0].image, face.sprite.image);
    // The source has 200 against 40 here, so equal channels prove a grey copy was drawn. The
    // pixel's own alpha stays at 255.
    const std::uint8_t* p = calls[0].image->pixel(1, 1);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(draw()[0].image, calls[0].image);  // made once, not every frame
    button.interactable = true;
    // The grey version is a separate picture, so enabling the button brings the very same original
    // back.
    EXPECT_EQ(draw()[0].image, face.sprite.image);
}

}  // namespace
