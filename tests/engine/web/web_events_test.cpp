// The web build's page events as the engine's Input sees them (the mapping is plain C++, so it
// is tested here; the browser's side is tested in tests/web).
#include "engine/web/web_events.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"

using namespace engine;

namespace {

TEST(WebKeys, DomKeyNamesBecomeTheGamesKeys) {
    struct Case {
        const char* dom;
        std::optional<KeyId> key;
    } cases[] = {
        {"ArrowLeft", KeyId{Key::left}},
        {"ArrowRight", KeyId{Key::right}},
        {"ArrowUp", KeyId{Key::up}},
        {"ArrowDown", KeyId{Key::down}},
        {" ", KeyId{Key::space}},
        {"Enter", KeyId{Key::enter}},
        {"Backspace", KeyId{Key::backspace}},
        {"Escape", KeyId{Key::escape}},
        {"Tab", KeyId{Key::tab}},
        {"a", KeyId{Key::letter, 'a'}},
        {"Z", KeyId{Key::letter, 'z'}},
        {"ş", std::nullopt},
        {"1", std::nullopt},
        {"F11", KeyId{Key::f11}}, {"F5", std::nullopt},
        {"Shift", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyForDomKey(c.dom), c.key) << '"' << c.dom << '"';
}

struct WebFingers : testing::Test {
    WebEventQueue queue;
    Input in;
    void frame() {
        in.beginFrame();
        queue.apply(in);
    }
};

TEST_F(WebFingers, TheFirstFingerIsThePointerAndTheOthersPressOnTheirOwn) {
    queue.fingerDown(11, {100, 600});
    queue.fingerDown(12, {1180, 600});
    queue.fingerMove(12, {1100, 600});  // only the pointer's finger moves the pointer
    frame();
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), (Vec2{100, 600}));
    ASSERT_EQ(in.otherFingers().size(), 1u);
    EXPECT_EQ(in.otherFingers()[0].id, 12);
    EXPECT_TRUE(in.otherFingers()[0].down);

    // The first finger lifts while the second is held: the second stays what it was, and a new
    // finger takes the free pointer.
    queue.fingerUp(11, {100, 600});
    queue.fingerDown(13, {640, 360});
    frame();
    EXPECT_TRUE(in.pointerReleasedThisFrame());
    EXPECT_TRUE(in.pointerPressedThisFrame());
    EXPECT_EQ(in.pointerPosition(), (Vec2{640, 360}));
    EXPECT_TRUE(in.otherFingers().empty());

    queue.fingerUp(12, {1180, 600});
    queue.fingerUp(12, {1180, 600});  // a browser repeating itself changes nothing
    frame();
    ASSERT_EQ(in.otherFingers().size(), 1u);
    EXPECT_FALSE(in.otherFingers()[0].down);
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_EQ(queue.size(), 0u);
}

}  // namespace
