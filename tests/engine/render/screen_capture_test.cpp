// Screen capture hands over whatever the renderer drew last, and nothing when nothing draws.
#include "engine/render/screen_capture.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

using namespace engine;

namespace {

struct FrameKeeper : Renderer {
    Image last;
    void beginFrame(Color) override {}
    void drawImage(const ImagePtr&, Vec2, Vec2, float, bool, bool, Color) override {}
    void fillRect(Rect, Color) override {}
    void setClip(std::optional<Rect>) override {}
    void endFrame() override {}
    Image capture() override { return last; }
};

struct RendererSwap {
    // Initialised before the constructor's body runs, so it still sees the old renderer, which the
    // destructor puts back even when a test leaves early.
    Renderer* before = renderer();
    explicit RendererSwap(Renderer* r) { setRenderer(r); }
    ~RendererSwap() { setRenderer(before); }
};

TEST(ScreenCapture, ReturnsTheLastFrameOrNothing) {
    {
        RendererSwap none(nullptr);
        EXPECT_TRUE(captureScreen().empty());
    }
    FrameKeeper keeper;
    keeper.last.width = 2;
    keeper.last.height = 1;
    keeper.last.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    RendererSwap swap(&keeper);
    Image shot = captureScreen();
    EXPECT_EQ(shot.width, 2);
    EXPECT_EQ(shot.height, 1);
    EXPECT_EQ(shot.rgba, keeper.last.rgba);
}

}  // namespace
