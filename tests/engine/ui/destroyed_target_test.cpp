// Controls whose designer-bound targets went away in an earlier frame: a click must reach
// nothing, and never the memory the target lived in.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

using UiDestroyedTarget = uitest::UiTest;

TEST_F(UiDestroyedTarget, AButtonWhoseTargetWasDestroyedEarlierDoesNothing) {
    auto& door = uiObject("door", {100, 100}, {10, 10});
    door.addComponent<uitest::UiProbe>();
    auto& button = uiObject("button", {640, 360}, {200, 80});
    button.addComponent<UiImage>();
    button.addComponent<uitest::UiProbe>();
    auto& b = button.addComponent<Button>();
    b.onClick.push_back(probeAction("door", "hit"));
    b.onClick.push_back(probeAction("button", "hit"));

    door.destroy();
    frame();  // the door is freed at the end of this frame
    // Something new may well be made where the door lived.
    uiObject("newcomer", {100, 100}, {10, 10}).addComponent<uitest::UiProbe>();
    click({640, 360});
    EXPECT_EQ(calls(), std::vector<std::string>{"button.hit"});
}

TEST_F(UiDestroyedTarget, AToggleWhoseCheckmarkWasDestroyedStillFlips) {
    auto& member = uiObject("member", {300, 500}, {60, 60});
    auto& mark = uiObject("check", {900, 500}, {40, 40});
    mark.addComponent<UiImage>();
    auto& toggle = member.addComponent<Toggle>();
    toggle.checkmark = &mark;
    toggle.setIsOnWithoutNotify(false);
    mark.destroy();
    frame();
    click({300, 500});
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace
