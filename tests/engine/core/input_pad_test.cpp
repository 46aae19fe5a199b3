// Game pads reach the game as the keys it already reads: each button its key, the stick the
// arrows with a dead band that does not chatter, and a key held on a pad and the keyboard at
// once is held until both let go. What the player last played with is known for the help.
#include <gtest/gtest.h>

#include "engine/core/input.h"

using namespace engine;

namespace {

TEST(InputPadTest, EachButtonHoldsItsKeyAndAPadWithoutOneDoesNothing) {
    struct Case {
        PadButton button;
        Key key;
    };
    const Case cases[] = {{PadButton::a, Key::space},        {PadButton::b, Key::escape},
                          {PadButton::start, Key::padStart}, {PadButton::dpadUp, Key::up},
                          {PadButton::dpadDown, Key::down},  {PadButton::dpadLeft, Key::left},
                          {PadButton::dpadRight, Key::right}};
    for (const Case& c : cases) {
        Input in;
        in.padButton(0, c.button, true);
        EXPECT_TRUE(in.getKeyDown(c.key)) << static_cast<int>(c.button);
        EXPECT_TRUE(in.getKey(c.key));
        EXPECT_EQ(in.lastDevice(), InputDevice::gamepad);
        in.beginFrame();
        in.padButton(0, c.button, false);
        EXPECT_TRUE(in.getKeyUp(c.key));
        EXPECT_FALSE(in.getKey(c.key));
    }
    Input in;
    for (PadButton b : {PadButton::x, PadButton::y, PadButton::back}) in.padButton(0, b, true);
    EXPECT_FALSE(in.anyKey());
}

TEST(InputPadTest, AKeyHeldOnTheKeyboardAndAPadIsHeldUntilBothLetGo) {
    Input in;
    in.keyDown({Key::right});
    in.padButton(3, PadButton::dpadRight, true);
    in.padStick(3, {1, 0});
    EXPECT_EQ(in.keysPressedInOrder().size(), 1u) << "one press, however many hold it";
    in.beginFrame();
    in.keyUp({Key::right});
    in.padButton(3, PadButton::dpadRight, false);
    EXPECT_TRUE(in.getKey(Key::right)) << "the stick still holds it";
    EXPECT_FALSE(in.getKeyUp(Key::right));
    in.padStick(3, {0, 0});
    EXPECT_TRUE(in.getKeyUp(Key::right));
    EXPECT_FALSE(in.getKey(Key::right));
    EXPECT_EQ(in.lastDevice(), InputDevice::gamepad);
    in.keyDown({Key::space});
    EXPECT_EQ(in.lastDevice(), InputDevice::keyboard);
}

TEST(InputPadTest, TheStickPressesPastHalfWayAndLetsGoBelowAThird) {
    struct Case {
        float x;
        bool held;  // after the stick went from the rest to each x in turn
    };
    const Case path[] = {{0.2f, false}, {0.45f, false}, {0.55f, true}, {0.4f, true},
                         {0.34f, true}, {0.3f, false},  {0.6f, true},  {-0.6f, false}};
    Input in;
    for (const Case& c : path) {
        in.padStick(0, {c.x, 0});
        EXPECT_EQ(in.getKey(Key::right), c.held) << c.x;
    }
    EXPECT_TRUE(in.getKey(Key::left)) << "straight across to the other side";
    in.padStick(0, {0, -0.9f});
    EXPECT_TRUE(in.getKey(Key::up)) << "y is down, so pushing up is negative";
    EXPECT_FALSE(in.getKey(Key::left));
}

TEST(InputPadTest, AnUnpluggedPadLetsGoOfAllItHeldAndOnlyThat) {
    Input in;
    in.padButton(1, PadButton::a, true);
    in.padStick(1, {-1, 0});
    in.padButton(2, PadButton::dpadLeft, true);
    in.beginFrame();
    in.padRemoved(1);
    EXPECT_TRUE(in.getKeyUp(Key::space));
    EXPECT_FALSE(in.getKey(Key::space));
    EXPECT_TRUE(in.getKey(Key::left)) << "pad 2 holds it still";
    in.padRemoved(2);
    EXPECT_FALSE(in.anyKey());
}

}  // namespace
