// The web build's page events as the engine's Input sees them (the mapping is plain C++, so it
// is tested here; the browser's side is tested in tests/web).
#include "engine/backend/web/web_events.h"

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_image.h"
#include "ui/ui_fixture.h"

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
        // The number row and the keypad (with Num Lock) both give the digit: the answer keys.
        {"1", KeyId{Key::digit1}},
        {"0", KeyId{Key::digit0}},
        {"9", KeyId{Key::digit9}},
        {"!", std::nullopt},
        {"F11", KeyId{Key::f11}},
        {"F5", std::nullopt},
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

TEST(WebPage, AHiddenPageLetsGoOfTheKeysAndLosesTheFocus) {
    // Switched away with the right arrow held: its release goes to the other tab, never here.
    WebEventQueue queue;
    Input in;
    queue.push({WebEvent::keyDown, {Key::right}, 0, {}, {}, 0});
    queue.push({WebEvent::keyDown, {Key::letter, 'a'}, 0, {}, {}, 0});
    queue.push({WebEvent::keyUp, {Key::letter, 'a'}, 0, {}, {}, 0});
    in.beginFrame();
    queue.apply(in);
    ASSERT_TRUE(in.getKey(Key::right));
    queue.pageHidden();
    in.beginFrame();
    queue.apply(in);
    EXPECT_FALSE(in.getKey(Key::right));
    EXPECT_FALSE(in.anyKey());
    EXPECT_TRUE(in.focusLostThisFrame());
}

// A phone's keyboard types into a text box of the page; what changed in it reaches the field as
// typing and backspaces, whatever the keyboard did at once (a word put in, a word replaced).
struct WebTextBox : uitest::UiTest {
    GameObject& object = uiObject("userName", {640, 300}, {400, 60});
    InputField& field = object.addComponent<InputField>();
    WebEventQueue queue;
    WebTextBox() {
        object.addComponent<UiImage>();
        click({640, 300});
    }
    // Frames until the queue is empty; at most a few, as a player would see it.
    int frames() {
        int n = 0;
        while (queue.size() > 0 && n < 10) {
            frame([&](Input& in) { queue.apply(in); });
            ++n;
        }
        return n;
    }
};

TEST_F(WebTextBox, WhatChangedInTheBoxIsWhatTheFieldGets) {
    struct Case {
        const char* field;  // the field's text, and the box's before the change
        const char* box;    // the box's text after it
    } cases[] = {
        {"", "Çiğdem"},       {"Çiğdem", "Çiğde"},  // a backspace
        {"Çiğ", "Çiğdem"},                          // a word finished
        {"Cigdem", "Çiğdem"},                       // the keyboard's correction replaces the word
        {"Çı", "Çğ"},                               // two letters that begin with the same byte
        {"Çiğdem", ""},                             // all taken back
        {"abc", "abXc"},                            // typed in the middle
        {"Çiğdem", "Çiğdem"},                       // nothing new
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " -> " + c.box);
        field.setText(c.field);
        queue.textChanged(c.field, c.box);
        frames();
        EXPECT_EQ(field.text(), c.box);
    }
}

TEST_F(WebTextBox, TypingAndBackspacingNeverShareAFrame) {
    // The UI takes a frame's text before its keys: typed "x" and then taken back in one frame
    // would take back a letter typed before it instead.
    field.setText("ab");
    queue.textChanged("ab", "abx");
    queue.textChanged("abx", "ab");
    queue.textChanged("ab", "a");
    queue.textChanged("a", "ay");
    EXPECT_TRUE(queue.textWaiting());
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(field.text(), "ay");
    EXPECT_FALSE(queue.textWaiting());
}

TEST(WebPads, StandardPadsFeedTheEnginesPadsAsSdlDoes) {
    Input in;
    WebPads pads;
    WebPadSample pad;
    pad.index = 0;
    pad.buttons[0] = true;   // A
    pad.buttons[15] = true;  // d-pad right
    WebPadSample odd;        // a pad the browser knows no layout of
    odd.index = 1;
    odd.standard = false;
    odd.buttons[14] = true;
    in.beginFrame();
    pads.update({pad, odd}, in);
    EXPECT_TRUE(in.getKeyDown(Key::space));
    EXPECT_TRUE(in.getKey(Key::right));
    EXPECT_FALSE(in.getKey(Key::left)) << "a pad without the standard layout presses nothing";
    EXPECT_EQ(in.lastDevice(), InputDevice::gamepad);
    EXPECT_EQ(pads.open(), 1);

    // Held from frame to frame is pressed once; the stick holds the arrow once the d-pad lets go.
    pad.buttons[15] = false;
    pad.stick = {0.9f, 0};
    in.beginFrame();
    pads.update({pad}, in);
    EXPECT_FALSE(in.getKeyDown(Key::space));
    EXPECT_TRUE(in.getKey(Key::space));
    EXPECT_TRUE(in.getKey(Key::right));
    EXPECT_FALSE(in.getKeyUp(Key::right));

    pad.buttons[0] = false;
    pad.buttons[9] = true;  // Start
    pad.stick = {0.1f, 0};
    in.beginFrame();
    pads.update({pad}, in);
    EXPECT_TRUE(in.getKeyUp(Key::space));
    EXPECT_TRUE(in.getKeyUp(Key::right));
    EXPECT_TRUE(in.getKeyDown(Key::padStart));

    // Unplugged with Start and the stick held: nothing stays held.
    pad.stick = {0, -1};
    in.beginFrame();
    pads.update({pad}, in);
    EXPECT_TRUE(in.getKey(Key::up));
    in.beginFrame();
    pads.update({}, in);
    EXPECT_FALSE(in.getKey(Key::up));
    EXPECT_FALSE(in.getKey(Key::padStart));
    EXPECT_FALSE(in.anyKey());
    EXPECT_EQ(pads.open(), 0);
}

}  // namespace
