// The keys' focus ring over a small menu: a row of buttons, a switch, and a panel with two
// fields, a send button and its close button that opens over the menu.
#include "engine/ui/key_focus.h"

#include <gtest/gtest.h>

#include "engine/io/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Builds one menu with a panel over it, and each test drives it with keys, pointer or pad and
// reads back where the ring stands. Members are initialised in declaration order, and the rest
// leans on that: panel has to exist before field() and the two buttons that take it as parent, and
// it is made after the menu so that it covers the menu when open. Presses show up in calls() as
// "name.hit", while at() gives the name of the object under the ring.
struct UiKeyFocus : uitest::UiTest {
    GameObject& play = button("play", {640, 300}, {240, 240});
    GameObject& style = button("style", {300, 600}, {150, 150});
    GameObject& login = button("login", {500, 600}, {150, 150});
    GameObject& levels = button("levels", {700, 600}, {150, 150});
    GameObject& sound = uiObject("sound", {1200, 80}, {100, 100});
    GameObject& panel = uiObject("panel", {640, 360}, {1280, 720});
    GameObject& name = field("name", {640, 200});
    GameObject& pass = field("pass", {640, 320});
    GameObject& send = button("send", {640, 500}, {300, 100}, &panel);
    GameObject& close = button("close", {1100, 90}, {96, 96}, &panel);
    GameObject& ring = uiObject("ring", {0, 0}, {10, 10});
    KeyFocus& keys = uiObject("keys", {0, 0}, {0, 0}).addComponent<KeyFocus>();

    UiKeyFocus() {
        sound.addComponent<UiImage>();
        sound.addComponent<uitest::UiProbe>();
        sound.addComponent<Toggle>().onValueChanged.push_back(probeAction("sound", "gotBool"));
        panel.addComponent<UiImage>();  // covers the menu while it is open
        // Escape presses the button marked this way wherever the ring stands, and does nothing
        // while the panel is shut.
        close.getComponent<Button>()->cancel = true;
        // The menu's login button opens the panel; its close button shuts it.
        login.getComponent<Button>()->onClick.push_back(panelAction(true));
        // Added behind the "hit" record that button() put in, so one press both notes the call and
        // shuts the panel.
        close.getComponent<Button>()->onClick.push_back(panelAction(false));
        // Shut before the first frame, or the panel would cover play and the ring would start on
        // name.
        panel.setActive(false);
        // The ring is drawn around the focused control, so a picture that took hits would stand
        // between the pointer and that control.
        ring.addComponent<UiImage>().raycastTarget = false;
        keys.ring = &ring;
        // Both screens share this list: play is taken while the menu is free, name when the panel
        // covers play.
        keys.firstFocus = {&play, &name};
        // The ring is placed while a frame runs, so this one lets every test start with it on
        // play.
        frame();
    }
    // Without a parent the button is a root of the menu. The probe sits on the same object because
    // the action finds its target by the name n.
    GameObject& button(const std::string& n, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = uiObject(n, at, size, parent);
        o.addComponent<UiImage>();
        o.addComponent<uitest::UiProbe>();
        o.addComponent<Button>().onClick.push_back(probeAction(n, "hit"));
        return o;
    }
    // Fields go under panel without asking, so this may only be called once panel has been
    // initialised.
    GameObject& field(const std::string& n, Vec2 at) {
        GameObject& o = uiObject(n, at, {400, 60}, &panel);
        o.addComponent<UiImage>();
        o.addComponent<InputField>();
        return o;
    }
    Action panelAction(bool open) { return showAction("panel", open); }
    // Reads the action from Json as a scene file would give it. No component is named, since
    // setActive belongs to the object itself.
    Action showAction(const std::string& target, bool on) {
        Action a;
        readField(Json{{"target", target}, {"method", "setActive"}, {"arg", on}}, a, ctx);
        return a;
    }
    // Gives "none" for a hidden ring, so a test can compare names without checking for null first.
    std::string at() const { return keys.shown() ? keys.shown()->name() : "none"; }
    std::string tapped(Key k) {
        tap(k);
        return at();
    }
};

// Tab walks the controls in reading order and wraps round at the end. An arrow looks only at what
// lies on its side of the focused control, and the ring stays put if there is nothing.
TEST_F(UiKeyFocus, TabGoesInReadingOrderAndTheArrowsToTheNearestThatWay) {
    EXPECT_EQ(at(), "play") << "the first of firstFocus on show";
    EXPECT_TRUE(ring.activeSelf());
    EXPECT_EQ(ring.position().x, 640);
    // The margin is added on both sides of the button, hence twice.
    EXPECT_EQ(ring.size().x, 240 + 2 * keys.margin);
    // Reading order: the switch's row (top right), the play button, then the bottom row.
    const std::vector<std::string> tabs{"style", "login", "levels", "sound", "play"};
    for (const std::string& expected : tabs) EXPECT_EQ(tapped(Key::tab), expected);
    // Levels is 60 pixels to the side of play and login 140, both 300 below, so levels wins.
    EXPECT_EQ(tapped(Key::down), "levels") << "the nearest below, not the first of the row";
    EXPECT_EQ(tapped(Key::left), "login");
    EXPECT_EQ(tapped(Key::left), "style");
    EXPECT_EQ(tapped(Key::left), "style") << "nothing further left: it stays";
    EXPECT_EQ(tapped(Key::up), "play");
    EXPECT_EQ(tapped(Key::right), "sound") << "off to a side, but the only one that way";
    // From the switch, play is nearer but lies 560 to the side and only 220 down. Levels is 500 to
    // the side and 520 down, so it falls within 45 degrees of straight down and is preferred.
    EXPECT_EQ(tapped(Key::down), "levels") << "within the corner that way before one beyond it";
}

TEST_F(UiKeyFocus, EnterAndSpacePressAsAClickWouldAndPassOverWhatCannotBePressed) {
    tap(Key::enter);
    EXPECT_EQ(calls(), (std::vector<std::string>{"play.hit"}));
    // The switch is the only control above play, though far to the right, so up reaches it.
    tap(Key::up);
    tap(Key::space);
    EXPECT_TRUE(sound.getComponent<Toggle>()->isOn());
    EXPECT_EQ(calls().back(), "sound.true");
    login.getComponent<Button>()->interactable = false;
    // The first press goes from the switch to levels; the second finds nothing below and stays, so
    // the left key further on starts from levels.
    tap(Key::down);
    tap(Key::down);
    EXPECT_NE(at(), "login");
    EXPECT_EQ(tapped(Key::left), "style") << "the greyed button is passed over";
}

// Opening the panel moves the ring into it and remembers the login button, and closing it brings
// the ring back there. A field under the ring is also the one being typed into, so focusedField()
// has to follow each move.
TEST_F(UiKeyFocus, APanelTakesTheRingAndEscapeGivesItBackToWhatOpenedIt) {
    tap(Key::down);
    tap(Key::left);  // the login button
    ASSERT_EQ(at(), "login");
    tap(Key::enter);
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(at(), "name") << "the menu under the panel is out of reach";
    EXPECT_EQ(ui->focusedField(), name.getComponent<InputField>()) << "the ring on a field edits it";
    // Text goes to the field the ring has just reached, with no click or Enter first; the letters
    // outside ASCII must arrive whole.
    type("Çağla");
    EXPECT_EQ(tapped(Key::tab), "pass");
    type("gizli");
    EXPECT_EQ(name.getComponent<InputField>()->text(), "Çağla");
    EXPECT_EQ(pass.getComponent<InputField>()->text(), "gizli");
    EXPECT_EQ(tapped(Key::tab), "send");
    EXPECT_EQ(tapped(Key::tab), "close") << "round to the top: the close button";
    EXPECT_EQ(tapped(Key::tab), "name");
    // The ring is on name, not on close: Escape finds the cancel button by itself.
    tap(Key::escape);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(at(), "login");
    EXPECT_EQ(ui->focusedField(), nullptr);
    tap(Key::escape);  // no cancel button on show: nothing happens
    EXPECT_EQ(at(), "login");
}

// A press by pointer hides the ring but the place is still kept, so the next key shows it there
// without moving or pressing anything.
TEST_F(UiKeyFocus, APointerPressHidesTheRingAndTheFirstKeyOnlyBringsItBack) {
    click({500, 600});  // the login button, by mouse
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(at(), "none");
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_EQ(ui->focusedField(), nullptr) << "no field is chosen for a pointer's user";
    click({640, 320});  // the password field, by mouse
    // The click on the field set the place, so Tab shows pass; had it moved as well, this would be
    // "send".
    EXPECT_EQ(tapped(Key::tab), "pass") << "the first key shows where the keys are";
    EXPECT_EQ(tapped(Key::tab), "send");
    click({1100, 90});  // closed by mouse: the keys go on at the opener
    EXPECT_FALSE(panel.activeSelf());
    // Enter is used up by showing the ring. If it also pressed login, the panel would open again
    // and at() would be "name".
    tap(Key::enter);
    EXPECT_EQ(at(), "login");
    EXPECT_EQ(tapped(Key::left), "style");
}

// While a field has the ring, Space, left and right belong to the field, Enter runs its onSubmit,
// and only up, down and Tab move on.
TEST_F(UiKeyFocus, AFieldKeepsItsKeysAndEnterInItSendsTheForm) {
    InputField& f = *name.getComponent<InputField>();
    // Records the same "send.hit" as the send button, so exactly one entry shows that the form
    // went out once.
    f.onSubmit.push_back(probeAction("send", "hit"));
    panel.setActive(true);
    frame();
    ASSERT_EQ(at(), "name");
    type("Ali Can");
    // tap() sends the key without a character, so the text must stay as typed and the ring must
    // not move.
    tap(Key::space);
    tap(Key::left);
    tap(Key::right);
    EXPECT_EQ(at(), "name");
    EXPECT_EQ(f.text(), "Ali Can");
    calls().clear();
    tap(Key::enter);
    EXPECT_EQ(calls(), (std::vector<std::string>{"send.hit"}));
    EXPECT_EQ(at(), "name");
    EXPECT_EQ(tapped(Key::down), "pass") << "up and down leave the field";
}

// The style panel hides the menu it was opened from rather than lying over it.
TEST_F(UiKeyFocus, AScreenHiddenByThePanelGetsTheRingBackWhenItShowsAgain) {
    // The assignment replaces the list from button(), so style no longer records a hit; it opens
    // the panel and then hides itself.
    style.getComponent<Button>()->onClick = {panelAction(true), showAction("style", false)};
    // Runs after the action that shuts the panel, so for a moment the opener is still off when the
    // panel goes. The ring must find it all the same.
    close.getComponent<Button>()->onClick.push_back(showAction("style", true));
    tap(Key::down);
    tap(Key::left);
    tap(Key::left);
    ASSERT_EQ(at(), "style");
    tap(Key::enter);
    ASSERT_FALSE(style.activeSelf());
    EXPECT_EQ(at(), "name");
    // Moves the ring off name first, so the return to style is seen to work from any place in the
    // panel.
    tap(Key::tab);
    tap(Key::escape);
    EXPECT_EQ(at(), "style");
}

// A game pad's d-pad, A and B are the arrows, Space and Escape.
TEST_F(UiKeyFocus, AGamePadMovesPressesAndCloses) {
    // Down and up go in separate frames, so each call is one whole press and the next one counts
    // as new.
    auto pad = [&](PadButton b) {
        frame([&](Input& in) { in.padButton(0, b, true); });
        frame([&](Input& in) { in.padButton(0, b, false); });
    };
    pad(PadButton::dpadDown);
    pad(PadButton::dpadLeft);
    EXPECT_EQ(at(), "login");
    pad(PadButton::a);
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(at(), "name");
    pad(PadButton::b);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(at(), "login");
}

TEST_F(UiKeyFocus, OnAPhoneTheRingWaitsForTheFirstKey) {
    keys.enabled = false;  // the phone's takes over
    // The fixture's first frame already lit the ring on play; it is put out here so that the check
    // below speaks for the new component.
    ring.setActive(false);
    setTouchMode(true);
    KeyFocus& phone = uiObject("phoneKeys", {0, 0}, {0, 0}).addComponent<KeyFocus>();
    // No firstFocus is given, so the first key has to fall back on reading order, where the switch
    // at the top comes first.
    phone.ring = &ring;
    frame();
    EXPECT_EQ(phone.shown(), nullptr);
    EXPECT_FALSE(ring.activeSelf());
    tap(Key::down);
    ASSERT_NE(phone.shown(), nullptr);
    EXPECT_EQ(phone.shown()->name(), "sound") << "the first in reading order, not moved by the first key";
    setTouchMode(false);
}

}  // namespace
