// A game pad through SDL's game controller API, headless: SDL's virtual joystick stands in for a
// real pad, plugged in and out while the game runs.
#include <gtest/gtest.h>

#include "engine/backend/sdl_backend.h"
#include "engine/core/input.h"

using namespace engine;

namespace {

TEST(GamePadTest, APadPluggedInDuringPlayWalksAndJumpsAndUnpluggedLetsGo) {
    SdlBackend backend;
    backend.open(true);
    Input in;
    EXPECT_FALSE(backend.pollEvents(in));
    EXPECT_EQ(backend.padsOpen(), 0);

    backend.attachVirtualPad();
    backend.pollEvents(in);
    ASSERT_EQ(backend.padsOpen(), 1) << "SDL announced the pad and it was opened";

    backend.setVirtualPadButton(PadButton::a, true);
    backend.setVirtualPadStick({1, 0});
    in.beginFrame();
    backend.pollEvents(in);
    EXPECT_TRUE(in.getKeyDown(Key::space));
    EXPECT_TRUE(in.getKey(Key::right));
    EXPECT_EQ(in.lastDevice(), InputDevice::gamepad);

    backend.setVirtualPadButton(PadButton::start, true);
    in.beginFrame();
    backend.pollEvents(in);
    EXPECT_TRUE(in.getKeyDown(Key::padStart));

    // Pulled out with buttons held: nothing stays held.
    backend.detachVirtualPad();
    in.beginFrame();
    backend.pollEvents(in);
    EXPECT_EQ(backend.padsOpen(), 0);
    EXPECT_TRUE(in.getKeyUp(Key::right));
    EXPECT_FALSE(in.anyKey());

    // And in again.
    backend.attachVirtualPad();
    backend.pollEvents(in);
    EXPECT_EQ(backend.padsOpen(), 1);
    backend.setVirtualPadButton(PadButton::dpadLeft, true);
    in.beginFrame();
    backend.pollEvents(in);
    EXPECT_TRUE(in.getKey(Key::left));
}

}  // namespace
