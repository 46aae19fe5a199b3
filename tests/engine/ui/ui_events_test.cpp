// Which object the pointer hits, and what presses, releases and clicks reach.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiTest;

namespace {

using UiHitTest = UiTest;

// Hit testing follows the draw order: roots in the order they were made, each followed by its
// children, and the last one under the point that takes hits wins. So a child of back, though made
// last of all, still lies under front.
TEST_F(UiHitTest, PicksTheTopmostInDrawOrderAndSkipsWhatTakesNoHits) {
    // Two overlapping roots, the later one with a child; a label and a switched-off panel on top.
    auto& back = uiObject("back", {640, 360}, {400, 400});
    back.addComponent<UiImage>();
    auto& front = uiObject("front", {700, 360}, {200, 200});
    front.addComponent<UiImage>();
    auto& child = uiObject("child", {750, 360}, {50, 50}, &front);
    child.addComponent<UiImage>();
    auto& label = uiObject("label", {640, 360}, {1280, 720});
    label.addComponent<UiText>();  // labels take no hits by default
    auto& hidden = uiObject("hidden", {640, 360}, {1280, 720});
    hidden.addComponent<UiImage>();
    hidden.setActive(false);
    auto& ghost = uiObject("ghost", {500, 360}, {100, 100});
    // Covers the point 500,360, which must therefore fall through to back.
    ghost.addComponent<UiImage>().raycastTarget = false;
    // A root made before "front" but drawn under it, though its child comes later in the file.
    auto& lateChild = uiObject("lateChild", {700, 360}, {20, 20}, &back);
    // Shares the point 700,360 with front, which wins there until it is switched off.
    lateChild.addComponent<UiImage>();

    struct Case {
        Vec2 p;
        const char* expected;
    } cases[] = {
        {{750, 360}, "child"}, {{700, 360}, "front"}, {{500, 360}, "back"}, {{445, 360}, "back"}, {{100, 100}, nullptr},
    };
    for (auto& c : cases) {
        GameObject* hit = ui->hitTest(c.p);
        // A miss is compared as "none" on both sides, so neither null is turned into a string.
        EXPECT_EQ(hit ? hit->name() : "none", c.expected ? c.expected : "none") << c.p.x << "," << c.p.y;
    }

    // Covers the whole screen once it is on, so even the point that hit nothing before now finds
    // it.
    hidden.setActive(true);
    EXPECT_EQ(ui->hitTest({100, 100}), &hidden);
    front.setActive(false);  // takes its child along
    hidden.setActive(false);
    EXPECT_EQ(ui->hitTest({750, 360}), &back);
    EXPECT_EQ(ui->hitTest({700, 360}), &lateChild);
}

// The rectangle runs from 150 to 250 and from 175 to 225, and its top left corner counts as
// inside. At a scale of two it reaches 300 and 250, so 299,249 hits; at zero not even the centre
// does.
TEST_F(UiHitTest, TheRectangleFollowsPositionSizeAndScale) {
    auto& panel = uiObject("panel", {200, 200}, {100, 50});
    panel.addComponent<UiImage>();
    EXPECT_EQ(ui->hitTest({150, 175}), &panel);
    EXPECT_EQ(ui->hitTest({249, 224}), &panel);
    EXPECT_EQ(ui->hitTest({251, 200}), nullptr);
    panel.setLocalScale({2, 2, 1});
    EXPECT_EQ(ui->hitTest({299, 249}), &panel);
    panel.setLocalScale({0, 0, 1});
    EXPECT_EQ(ui->hitTest({200, 200}), nullptr);
}

// A button with a picture and a probe on one object; every click that goes through adds "ok.hit"
// to calls().
struct UiButtonClicks : UiTest {
    GameObject& button = uiObject("ok", {640, 360}, {200, 80});
    Button& b = button.addComponent<Button>();
    UiImage& face = button.addComponent<UiImage>();
    uitest::UiProbe& probe = button.addComponent<uitest::UiProbe>();
    UiButtonClicks() { b.onClick.push_back(probeAction("ok", "hit")); }
};

TEST_F(UiButtonClicks, AClickRunsTheBoundAction) {
    click({640, 360});
    EXPECT_EQ(calls(), (std::vector<std::string>{"ok.hit"}));
    // Pressed and released at different points with a frame between: it is still a click, since
    // both lie on the same button.
    press({600, 340});
    EXPECT_TRUE(b.isPressed());
    frame();
    release({610, 350});
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(UiButtonClicks, AClickOnTheCaptionCountsForTheButton) {
    auto& caption = uiObject("caption", {640, 360}, {150, 40}, &button);
    // Labels let hits through unless told otherwise. This one takes the hit in front of the button
    // and has no listener, so the click has to climb to its parent.
    caption.addComponent<UiText>().raycastTarget = true;
    click({640, 360});
    EXPECT_EQ(calls(), (std::vector<std::string>{"ok.hit"}));
}

// Both halves of a click must be on the button: neither leaving it before the release nor arriving
// on it with the pointer already down counts.
TEST_F(UiButtonClicks, NoClickWhenReleasedElsewhere) {
    press({640, 360});
    moveTo({900, 600});
    release({900, 600});
    press({900, 600});  // and a press that started elsewhere does not end as a click on it
    release({640, 360});
    EXPECT_TRUE(calls().empty());
}

// A button that is not interactable still takes the hit and then ignores it, so nothing behind it
// is pressed. Switching its component off takes it out of hit testing.
TEST_F(UiButtonClicks, ANonInteractableButtonDoesNothingAndShieldsWhatIsBehindIt) {
    b.interactable = false;
    press({640, 360});
    EXPECT_FALSE(b.isPressed());
    release({640, 360});
    click({640, 360});
    EXPECT_TRUE(calls().empty());

    b.interactable = true;
    auto& cover = uiObject("cover", {640, 360}, {400, 400});  // made later: drawn over "ok"
    auto& coverButton = cover.addComponent<Button>();
    coverButton.interactable = false;
    // Records the same call as the button below, so an empty list shows that neither of the two
    // ran.
    coverButton.onClick.push_back(probeAction("ok", "hit"));
    click({640, 360});
    EXPECT_TRUE(calls().empty());

    coverButton.enabled = false;  // a switched-off button component is as good as none
    click({640, 360});
    EXPECT_EQ(calls(), (std::vector<std::string>{"ok.hit"}));
}

// The pointer is down both before and after this frame, so comparing only the two ends would miss
// a click. The release completes the first one and the new press begins the second.
TEST_F(UiButtonClicks, AReleaseAndANewPressInOneFrameAreBothSeen) {
    press({640, 360});
    frame([](Input& in) {
        in.pointerUp({640, 360});
        in.pointerDown({640, 360});
    });
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_TRUE(b.isPressed());
    release({640, 360});
    EXPECT_EQ(calls().size(), 2u);
}

// A control with no picture, which can be hit only through its PointerEvents. Both lists call the
// same probe method with a different argument, so calls() reads "left.true" for down and
// "left.false" for up.
struct UiPointerEvents : UiTest {
    GameObject& holdButton = uiObject("left", {100, 600}, {120, 120});
    PointerEvents& events = holdButton.addComponent<PointerEvents>();
    uitest::UiProbe& probe = holdButton.addComponent<uitest::UiProbe>();
    UiPointerEvents() {
        events.pointerDown.push_back(probeAction("left", "gotBool"));
        events.pointerDown.back().arg = true;
        events.pointerUp.push_back(probeAction("left", "gotBool"));
        events.pointerUp.back().arg = false;
    }
};

// The object that got the press also gets the release, wherever the pointer is by then. A press on
// empty space is owed to nobody, so letting go over the control tells it nothing.
TEST_F(UiPointerEvents, DownAndUpReachTheComponentEvenAfterThePointerLeft) {
    press({100, 600});
    EXPECT_EQ(calls(), (std::vector<std::string>{"left.true"}));
    moveTo({640, 100});
    release({640, 100});
    EXPECT_EQ(calls(), (std::vector<std::string>{"left.true", "left.false"}));
    press({640, 100});  // nothing there
    release({100, 600});
    EXPECT_EQ(calls().size(), 2u);
}

// Presses and releases are handed on one by one in the order they came, not summed up per frame.
// The first half ends with the pointer up, the second with it down, so only there is a release
// still due.
TEST_F(UiPointerEvents, EveryChangeWithinOneFrameIsDelivered) {
    press({100, 600});
    frame([](Input& in) {  // up, down and up again before the next frame
        in.pointerUp({100, 600});
        in.pointerDown({100, 600});
        in.pointerUp({100, 600});
    });
    EXPECT_EQ(calls(), (std::vector<std::string>{"left.true", "left.false", "left.true", "left.false"}));
    calls().clear();
    frame([](Input& in) {  // down, up and down: still held afterwards
        in.pointerDown({100, 600});
        in.pointerUp({100, 600});
        in.pointerDown({100, 600});
    });
    release({100, 600});
    EXPECT_EQ(calls(), (std::vector<std::string>{"left.true", "left.false", "left.true", "left.false"}));
}

// The press lands on the icon, which has no listener, and climbs to the piece. Both events carry
// the pointer's position at that moment, even when the release is far outside.
TEST_F(UiPointerEvents, AHandlerBehaviourGetsThePositionsAndPressesBubbleUp) {
    auto& piece = uiObject("piece", {400, 300}, {80, 80});
    piece.addComponent<UiImage>();
    auto& handler = piece.addComponent<uitest::Piece>();
    auto& icon = uiObject("icon", {400, 300}, {40, 40}, &piece);
    icon.addComponent<UiImage>();  // hit, but has no listener: its parent gets the events

    press({401, 302});
    moveTo({900, 500});
    release({900, 500});
    EXPECT_EQ(handler.events, (std::vector<std::string>{"down 401,302", "up 900,500"}));

    handler.enabled = false;
    // The list keeps its two entries from before: a disabled handler gets neither the press nor
    // the release.
    press({400, 300});
    release({400, 300});
    EXPECT_EQ(handler.events.size(), 2u);
}

// Nothing else on the object takes hits, so without the component the pointer goes straight
// through.
TEST_F(UiPointerEvents, ASwitchedOffComponentMakesTheControlInert) {
    events.enabled = false;
    EXPECT_EQ(ui->hitTest({100, 600}), nullptr);
    press({100, 600});
    release({100, 600});
    EXPECT_TRUE(calls().empty());
}

// An object that is off or gone when the pointer comes up gets no release, so only the two presses
// are recorded.
TEST_F(UiPointerEvents, AReleaseReachesNoObjectThatWasSwitchedOffOrDestroyed) {
    press({100, 600});
    holdButton.setActive(false);
    release({100, 600});
    // The lost release must not leave the pointer held, or the next press on the control would not
    // be reported.
    holdButton.setActive(true);
    press({100, 600});
    holdButton.destroy();
    // destroy() only marks the object, so a frame has to pass before the release. After it
    // holdButton, events and probe refer to something removed and must not be used; calls() can
    // still be read.
    frame();  // removed at the end of this frame
    release({100, 600});
    EXPECT_EQ(calls(), (std::vector<std::string>{"left.true", "left.true"}));
}

}  // namespace
