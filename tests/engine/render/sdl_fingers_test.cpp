// Several fingers on a desktop touch screen, through SDL's finger events on its dummy video driver:
// one finger holds walk while another taps jump, and SDL's mouse copies of touches count nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/sdl_backend.h"
#include "engine/core/input.h"

using namespace engine;

namespace {

struct SdlFingers : testing::Test {
    SdlBackend backend;
    SDL_Window* window = nullptr;
    Input in;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend.open(false);
        for (Uint32 id = 1; id < 100 && !window; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, 1280, 720);
        backend.pollEvents(in);
    }
    void TearDown() override { backend.close(); }

    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1280;
        e.tfinger.y = y / 720;
        e.tfinger.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    }
    void frame() {
        in.beginFrame();
        backend.pollEvents(in);
    }
};

TEST_F(SdlFingers, OneFingerHoldsThePointerWhileOthersPressAndLiftOnTheirOwn) {
    finger(SDL_FINGERDOWN, 100, 260, 610);  // walk
    frame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_NEAR(in.pointerPosition().x, 260, 1);
    EXPECT_NEAR(in.pointerPosition().y, 610, 1);

    finger(SDL_FINGERDOWN, 101, 1180, 610);  // jump, while walk stays down
    finger(SDL_FINGERMOTION, 101, 1100, 600);
    frame();
    ASSERT_EQ(in.otherFingers().size(), 1u);
    const Finger jump = in.otherFingers()[0];
    EXPECT_TRUE(jump.down);
    EXPECT_NEAR(jump.at.x, 1180, 1);
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_NEAR(in.pointerPosition().x, 260, 1) << "another finger's slide moves no pointer";

    finger(SDL_FINGERUP, 101, 1100, 600);
    frame();
    ASSERT_EQ(in.otherFingers().size(), 1u);
    EXPECT_EQ(in.otherFingers()[0].id, jump.id);
    EXPECT_FALSE(in.otherFingers()[0].down);
    EXPECT_TRUE(in.pointerHeld()) << "walk is still held";
    EXPECT_FALSE(in.pointerReleasedThisFrame());

    // The same finger number on another touch screen is another finger.
    finger(SDL_FINGERDOWN, 100, 640, 360, 8);
    frame();
    ASSERT_EQ(in.otherFingers().size(), 1u);
    EXPECT_TRUE(in.otherFingers()[0].down);
    const int second = in.otherFingers()[0].id;

    // The first finger lifts: the other one stays "other", and a new finger takes the pointer.
    finger(SDL_FINGERUP, 100, 260, 610);
    frame();
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_TRUE(in.otherFingers().empty());
    finger(SDL_FINGERDOWN, 102, 700, 300);
    finger(SDL_FINGERUP, 100, 640, 360, 8);
    finger(SDL_FINGERUP, 100, 640, 360, 8);  // a repeated lift changes nothing
    frame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_NEAR(in.pointerPosition().x, 700, 1);
    ASSERT_EQ(in.otherFingers().size(), 1u);
    EXPECT_EQ(in.otherFingers()[0].id, second);
    EXPECT_FALSE(in.otherFingers()[0].down);
}

TEST_F(SdlFingers, SdlsCopiesOfTouchesAndClicksCountNothing) {
    // A touch comes with a mouse click SDL makes of it; a mouse click may come with a touch.
    finger(SDL_FINGERDOWN, 5, 1180, 610);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1180, 610);
    finger(SDL_FINGERDOWN, 6, 260, 610);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 260, 610);
    frame();
    EXPECT_NEAR(in.pointerPosition().x, 1180, 1) << "the copy of the second touch moved the pointer";
    ASSERT_EQ(in.otherFingers().size(), 1u);

    finger(SDL_FINGERUP, 5, 1180, 610);
    mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1180, 610);
    frame();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.anyKey()) << "the second finger is still down";

    finger(SDL_FINGERUP, 6, 260, 610);
    frame();
    mouse(SDL_MOUSEBUTTONDOWN, 0, 400, 300);
    finger(SDL_FINGERDOWN, 0, 400, 300, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_TRUE(in.otherFingers().empty()) << "the mouse's touch copy was taken for a second finger";
}

}  // namespace
