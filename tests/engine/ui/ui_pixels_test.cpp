// The UI as a player sees it: drawn by the real offscreen SDL renderer and font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/backend/sdl_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

struct UiPixels : uitest::UiTest {
    SdlBackend backend;
    UiPixels() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend.open(true);
        scene.addSystem(std::make_unique<RenderSystem>(scene));
    }

    Image shot() {
        frame();
        return backend.capture();
    }

    GameObject& button(const std::string& name, Vec2 center, bool interactable) {
        auto& o = uiObject(name, center, {240, 100});
        o.addComponent<Button>().interactable = interactable;
        o.addComponent<UiImage>().color = {0.2f, 0.6f, 1, 1};
        auto& caption = uiObject(name + "Caption", center, {200, 60}, &o).addComponent<UiText>();
        caption.text = "Gönder";
        caption.fontSize = 40;
        caption.color = {1, 1, 1, 1};
        caption.alignment = TextAlign::center;
        return o;
    }
};

// The brightest red, green or blue value in a rectangle of the shot.
int brightest(const Image& img, int x0, int y0, int x1, int y1) {
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = img.pixel(x, y);
            best = std::max({best, int(p[0]), int(p[1]), int(p[2])});
        }
    return best;
}

// The width of the columns that have lit pixels.
int litWidth(const Image& img, int y0, int y1) {
    int first = img.width, last = -1;
    for (int x = 0; x < img.width; ++x)
        for (int y = y0; y < y1; ++y)
            if (img.pixel(x, y)[0] > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
    return last < first ? 0 : last - first + 1;
}

TEST_F(UiPixels, ADisabledButtonLooksSwitchedOff) {
    button("on", {320, 360}, true);
    button("off", {960, 360}, false);
    Image img = shot();
    ASSERT_EQ(img.width, 1280);

    // A corner of each face, away from the caption: the colour, then grey at half alpha on black.
    const std::uint8_t* on = img.pixel(210, 320);
    EXPECT_NEAR(on[0], 51, 6);
    EXPECT_NEAR(on[1], 153, 6);
    EXPECT_NEAR(on[2], 255, 6);
    const std::uint8_t* off = img.pixel(850, 320);
    int grey = static_cast<int>((0.299f * 0.2f + 0.587f * 0.6f + 0.114f * 1) * 255 * 0.5f);
    EXPECT_NEAR(off[0], grey, 8);
    EXPECT_EQ(off[0], off[1]);
    EXPECT_EQ(off[1], off[2]);

    // White caption letters: full white on the live button, faded on the switched-off one.
    EXPECT_GT(brightest(img, 220, 330, 420, 390), 240);
    EXPECT_LT(brightest(img, 860, 330, 1060, 390), 190);
}

TEST_F(UiPixels, ALabelScaledTwiceIsDrawnTwiceAsWide) {
    auto& label = uiObject("score", {640, 360}, {600, 200});
    auto& text = label.addComponent<UiText>();
    text.text = "Puan : 35";
    text.fontSize = 32;
    text.color = {1, 1, 1, 1};
    text.alignment = TextAlign::center;
    int single = litWidth(shot(), 260, 460);
    ASSERT_GT(single, 60);
    label.setLocalScale({2, 2, 1});
    int twice = litWidth(shot(), 260, 460);
    EXPECT_NEAR(twice, 2 * single, 6);
    label.setLocalScale({0, 0, 1});
    EXPECT_EQ(litWidth(shot(), 0, 720), 0);
}

}  // namespace
