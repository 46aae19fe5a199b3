// Controls whose designer-bound targets went away in an earlier frame: a click must reach
// nothing, and never the memory the target lived in. And game code behind a control that
// throws is logged, not fatal.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

using UiDestroyedTarget = uitest::UiTest;

struct Touchy : Behaviour, PointerHandler {
    void onPointerDown(Vec2) override { throw std::runtime_error("pressed"); }
    void onPointerUp(Vec2) override {}
    void boom() { throw std::runtime_error("clicked"); }
};
const bool registered = registerComponent<Touchy>("Touchy", [](auto& t) { t.method("boom", &Touchy::boom); });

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

TEST_F(UiDestroyedTarget, ThrowingHandlersAndActionsAreLoggedAndTheRestOfTheClickRuns) {
    (void)registered;
    LogCapture logs;
    auto& button = uiObject("Play", {640, 360}, {200, 80});
    button.addComponent<UiImage>();
    button.addComponent<Touchy>();
    button.addComponent<uitest::UiProbe>();
    auto& b = button.addComponent<Button>();
    Action boom;
    readField(Json{{"target", "Play"}, {"component", "Touchy"}, {"method", "boom"}}, boom, ctx);
    b.onClick = {boom, probeAction("Play", "hit")};
    click({640, 360});
    EXPECT_EQ(calls(), std::vector<std::string>{"Play.hit"});
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Touchy.onPointerDown on \"Play\": pressed",
                                                      "Touchy.boom on \"Play\": clicked"}));
}

}  // namespace
