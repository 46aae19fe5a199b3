// Overlap triggers of the UI layer: pieces dragged in screen pixels against targets.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// Puts a 100x100 target in the middle of the screen and a 60x60 piece well away from it, both with
// a Recorder, so each test moves the piece, runs frames and reads the shared log of enter, stay
// and exit lines.
struct UiOverlapTest : PhysicsTest {
    GameObject* target = nullptr;
    GameObject* piece = nullptr;
    void SetUp() override { build(true); }
    // Runs the base SetUp itself, so a derived fixture calls this once with its own choice and
    // must not also call UiOverlapTest::SetUp, which would build a second pair.
    void build(bool pieceHasBody) {
        PhysicsTest::SetUp();
        target = &box("target", {640, 360, 0}, {100, 100}, true, nullptr, Layer::ui);
        record(*target);
        piece = &box("piece", {100, 100, 0}, {60, 60}, false, nullptr, Layer::ui);
        if (pieceHasBody) body(*piece);
        record(*piece);
    }
};

TEST_F(UiOverlapTest, ADraggedPieceEntersStaysAndExitsATarget) {
    // Dragged right through the target, 10 pixels a frame: it overlaps for 560 < x < 720.
    float enteredAt = -1, exitedAt = -1;
    for (float x = 400; x <= 800; x += 10) {
        piece->setPosition({x, 360, 0});
        // Remembers where this frame's lines will begin, so an enter or exit is matched to the x
        // that caused it.
        std::size_t before = log.size();
        frames(1);
        for (std::size_t i = before; i < log.size(); ++i) {
            if (log[i] == "piece enter target") enteredAt = x;
            if (log[i] == "piece exit target") exitedAt = x;
        }
    }
    // The half sizes add up to 50 + 30 = 80. At x = 560 the edges just touch, which is no overlap,
    // so the first step inside is 570.
    EXPECT_EQ(enteredAt, 570);
    EXPECT_EQ(exitedAt, 720);
    EXPECT_EQ(linesOf("piece"), (Lines{"piece enter target", "piece stay target", "piece exit target"}));
    EXPECT_EQ(linesOf("target"), (Lines{"target enter piece", "target stay piece", "target exit piece"}));
    // The enter frame (570) and the exit frame (720) report no stay of their own, which leaves
    // (710 - 580) / 10 + 1 = 14.
    EXPECT_EQ(count("piece stay target"), 14);  // 580 ... 710
}

TEST_F(UiOverlapTest, ATargetSwitchingItselfOffOnEnterIsFreeAgainWhenSwitchedOn) {
    Recorder& r = *target->getComponent<Recorder>();
    r.onEnter = [this](Collider2D&) { collider(*target).setEnabled(false); };
    piece->setPosition({640, 360, 0});
    frames(5);
    // Switching off inside the callback ends the contact with an exit, and the remaining frames
    // add nothing although the piece still lies there.
    EXPECT_EQ(linesOf("target"), (Lines{"target enter piece", "target exit piece"}));
    // An exam reset switches it on again under the resting piece.
    log.clear();
    // Without this the old handler would switch the target off again on the coming enter.
    r.onEnter = nullptr;
    collider(*target).setEnabled(true);
    frames(1);
    EXPECT_EQ(log, (Lines{"target enter piece", "piece enter target"}));
}

struct PairCase {
    const char* name;
    bool pieceHasBody, pieceIsTrigger, targetIsTrigger, targetEnabled;
    Vec3 targetScale;
    float pieceX;  // the target's centre is at 640, half size 50 (unscaled), the piece's 30
    bool contact;
};

struct UiTriggerPairs : UiOverlapTest, testing::WithParamInterface<PairCase> {
    // Calls build() directly because the body has to be decided while the piece is made.
    void SetUp() override { build(GetParam().pieceHasBody); }
};

TEST_P(UiTriggerPairs, ReportOnlyWhatTheRulesAllow) {
    const PairCase c = GetParam();
    collider(*piece).isTrigger = c.pieceIsTrigger;
    collider(*target).isTrigger = c.targetIsTrigger;
    collider(*target).setEnabled(c.targetEnabled);
    target->setLocalScale(c.targetScale);
    // One frame with the piece still far away; clearing the log after it leaves just what the move
    // causes.
    frames(1);
    log.clear();
    piece->setPosition({c.pieceX, 360, 0});
    frames(2);
    EXPECT_EQ(count("piece enter target"), c.contact ? 1 : 0);
    EXPECT_EQ(count("target enter piece"), c.contact ? 1 : 0);
    // Without contact the whole log must stay empty, so a stray stay or exit fails too.
    if (!c.contact) {
        EXPECT_EQ(log, Lines{});
    }
}

// Reach is the target's scaled half size plus 30. Unscaled, 720 is exactly 80 away and misses
// while 719 is 79 away and hits. At scale 2 the reach is 100 + 30 = 130, so 760, 120 away, hits,
// and -2 gives the same reach.
INSTANTIATE_TEST_SUITE_P(
    Rules, UiTriggerPairs,
    testing::Values(PairCase{"enabledTarget", true, false, true, true, {1, 1, 1}, 640, true},
                    PairCase{"switchedOffTarget", true, false, true, false, {1, 1, 1}, 640, false},
                    PairCase{"noBodyOnEitherSide", false, false, true, true, {1, 1, 1}, 640, false},
                    PairCase{"twoSolidAreas", true, false, false, true, {1, 1, 1}, 640, false},
                    PairCase{"thePieceIsTheTrigger", true, true, false, true, {1, 1, 1}, 640, true},
                    PairCase{"edgesTouchingOnly", true, false, true, true, {1, 1, 1}, 720, false},
                    PairCase{"justInside", true, false, true, true, {1, 1, 1}, 719, true},
                    PairCase{"scaledTargetReachesFurther", true, false, true, true, {2, 2, 1}, 760, true},
                    PairCase{"mirroredScaleCountsByItsSize", true, false, true, true, {-2, 2, 1}, 760, true}),
    [](const testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

TEST_F(UiOverlapTest, APieceUnderAMovedPanelAndAnOffsetAreaUseTheirWorldPlace) {
    GameObject& panel = scene.createObject("panel", Layer::ui);
    piece->setParent(&panel);
    collider(*piece).offset = {200, 0};  // the area sits 200 px right of the piece
    piece->setPosition({300, 360, 0});
    frames(2);
    EXPECT_EQ(log, Lines{});  // area centre at 500: 140 px from the target
    // The piece itself is not touched: its area moves with the parent from 500 to 600, now 40 px
    // from the target's centre and within the reach of 80.
    panel.setPosition({100, 0, 0});
    frames(1);
    EXPECT_EQ(count("piece enter target"), 1);
}

}  // namespace
}  // namespace physics_test
