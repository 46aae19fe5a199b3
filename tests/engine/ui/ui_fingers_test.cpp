// Fingers beside the pointer: a child holds "walk" with one finger and taps "jump" with another.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

// The level's on-screen controls: a walk button that acts while held, a jump button that acts
// on a tap. Probe objects of their own record what each binding was called with.
struct UiFingers : UiTest {
    GameObject& walk = uiObject("walk", {100, 600}, {130, 130});
    GameObject& jump = uiObject("jump", {1180, 600}, {130, 130});
    UiFingers() {
        for (const char* name : {"walkDown", "walkUp", "jumped"})
            uiObject(name, {0, 0}, {0, 0}).addComponent<uitest::UiProbe>();
        walk.addComponent<UiImage>();
        auto& events = walk.addComponent<PointerEvents>();
        events.pointerDown.push_back(probeAction("walkDown", "hit"));
        events.pointerUp.push_back(probeAction("walkUp", "hit"));
        jump.addComponent<UiImage>();
        jump.addComponent<Button>().onClick.push_back(probeAction("jumped", "hit"));
    }
};

TEST_F(UiFingers, ASecondFingerTapsJumpWhileTheFirstHoldsWalk) {
    press({100, 600});
    frame([](Input& in) { in.otherFingerDown(7, {1180, 600}); });
    EXPECT_TRUE(jump.getComponent<Button>()->isPressed());
    frame([](Input& in) { in.otherFingerUp(7, {1185, 605}); });
    frame([](Input& in) {
        in.otherFingerDown(8, {1180, 600});
        in.otherFingerUp(8, {1180, 600});
    });
    // Walking went on all along: the walk button heard nothing of the other finger.
    EXPECT_EQ(calls(), (std::vector<std::string>{"walkDown.hit", "jumped.hit", "jumped.hit"}));
    EXPECT_TRUE(input().anyKey());
    release({100, 600});
    EXPECT_EQ(calls().back(), "walkUp.hit");
}

TEST_F(UiFingers, AnOtherFingerEndsWhatItPressedWhereverItLifts) {
    // Walk held by the second finger while the first one taps jump, then walk let go far away.
    frame([](Input& in) { in.otherFingerDown(3, {100, 600}); });
    click({1180, 600});
    frame([](Input& in) { in.otherFingerUp(3, {640, 100}); });
    EXPECT_EQ(calls(), (std::vector<std::string>{"walkDown.hit", "jumped.hit", "walkUp.hit"}));
    EXPECT_FALSE(input().anyKey());

    // Let go off the jump button: no jump. A finger's lift with no press before it: nothing.
    calls().clear();
    frame([](Input& in) { in.otherFingerDown(4, {1180, 600}); });
    frame([](Input& in) {
        in.otherFingerUp(4, {640, 360});
        in.otherFingerUp(9, {1180, 600});
    });
    EXPECT_TRUE(calls().empty());
}

TEST_F(UiFingers, AnOtherFingerNeitherTakesNorEndsAFieldsEditing) {
    auto& name = uiObject("name", {640, 200}, {300, 60});
    auto& field = name.addComponent<InputField>();
    frame([](Input& in) {
        in.otherFingerDown(5, {640, 200});
        in.otherFingerUp(5, {640, 200});
    });
    EXPECT_FALSE(field.isFocused());
    click({640, 200});
    ASSERT_TRUE(field.isFocused());
    frame([](Input& in) {
        in.otherFingerDown(6, {1180, 600});
        in.otherFingerUp(6, {1180, 600});
    });
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(calls(), (std::vector<std::string>{"jumped.hit"}));
}

}  // namespace
