// Toggles: a click flips them, the checkmark follows, and listeners get the new state.
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A toggle with its checkmark as a child, and a probe that writes each new value into calls(). The
// odd spelling of the name matters, since actions look their target up by it.
struct UiToggle : uitest::UiTest {
    GameObject& member = uiObject("memberToogle", {300, 500}, {60, 60});
    GameObject& mark = uiObject("check", {300, 500}, {40, 40}, &member);
    Toggle& toggle = member.addComponent<Toggle>();
    uitest::UiProbe& probe = member.addComponent<uitest::UiProbe>();
    UiToggle() {
        mark.addComponent<UiImage>();
        toggle.checkmark = &mark;
        toggle.onValueChanged.push_back(probeAction("memberToogle", "gotBool"));
        // Starts from off with the checkmark hidden and without a call, so calls() holds only what
        // a test causes.
        toggle.setIsOnWithoutNotify(false);
    }
};

TEST_F(UiToggle, AClickFlipsItAndPassesTheNewValue) {
    EXPECT_FALSE(mark.activeSelf());
    click({300, 500});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    click({310, 510});  // on the checkmark: the click counts for the toggle
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(calls(), (std::vector<std::string>{"memberToogle.true", "memberToogle.false"}));
}

// Only the first call goes from false to true and is heard; the second changes nothing, and the
// silent one still hides the checkmark.
TEST_F(UiToggle, SettingFromCodeNotifiesOnlyOnChangeUnlessSilent) {
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(calls(), (std::vector<std::string>{"memberToogle.true"}));
}

TEST_F(UiToggle, ASceneActionCanSetIt) {
    Action a;
    // The component is named because setIsOn belongs to the Toggle, not to its object.
    readField(Json{{"target", "memberToogle"}, {"component", "Toggle"}, {"method", "setIsOn"}, {"arg", true}}, a, ctx);
    a.invoke();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(calls(), (std::vector<std::string>{"memberToogle.true"}));
}

}  // namespace
