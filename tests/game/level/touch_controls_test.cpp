// A settings panel in the level scene (the pause menu has one) changes the on-screen controls at
// once: the level's controls hear of it without the menu's panel knowing them.
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/ui_image.h"
#include "game/core/level_events.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/menu/settings_panel.h"
#include "game_test.h"

namespace {

class TouchControlsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::setTouchMode(false);
        engine::settings().setInt(SavedState::resetScene, 1);
        engine::settings().setInt(SavedState::level, 1);
        engine::settings().setInt(SavedState::levelPointIndex, 1);
        engine::settings().setInt(Preferences::touchControls, 0);
        engine::settings().setInt(Preferences::touchSize, 1);
        eng->loadScene(SceneNumbers::levelScene);
        frames(2);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    SettingsPanel& panel() { return object("PauseSettings").requireComponent<SettingsPanel>(); }
    void exam(ExamPanel which, bool open) {
        LevelEvents::examPanel.invoke(which, open);
        frames(1);
    }
    bool climbShown() {
        auto* image = object("ClimbButton").getComponent<engine::UiImage>();
        return shown("ClimbButton") && image && image->enabled;
    }
};

struct ExamCase {
    ExamPanel panel;
    const char* frame;
};
const ExamCase exams[] = {{ExamPanel::multipleChoice, "MultipleChoicePanelFrame"},
                          {ExamPanel::gapFill, "GapFillPanelFrame"},
                          {ExamPanel::dragAndDrop, "DragAndDropPanelFrame"}};

// A finger dragging a piece to the panel's corner would land on a walk button instead; the
// pause button stays, beside the panel, for a pause in the middle of an exam.
TEST_F(TouchControlsTest, AnOpenExamPanelHidesTheMovementButtonsAndGivesThemBackAsTheyWere) {
    panel().setTouchControls(1);
    for (const ExamCase& c : exams)
        for (bool onStairs : {false, true})
            for (int size : {0, 2}) {
                SCOPED_TRACE(std::string(c.frame) + (onStairs ? " on stairs" : "") + " size " + std::to_string(size));
                panel().setTouchSize(size);
                LevelEvents::stairArea.invoke(onStairs);
                const float scale = object("JumpButton").localScale().x;
                exam(c.panel, true);
                ASSERT_TRUE(shown(c.frame));
                for (const char* b : {"LeftButton", "RightButton", "JumpButton"}) EXPECT_FALSE(shown(b)) << b;
                EXPECT_FALSE(climbShown());
                ASSERT_TRUE(shown("PauseButton"));
                const engine::Rect over =
                    engine::uiBox(object("PauseButton")).rect().intersect(engine::uiBox(object(c.frame)).rect());
                EXPECT_TRUE(over.w <= 0 || over.h <= 0) << "the pause button covers the panel";
                exam(c.panel, false);
                ASSERT_FALSE(shown(c.frame));
                for (const char* b : {"LeftButton", "RightButton", "JumpButton", "PauseButton"})
                    EXPECT_TRUE(shown(b)) << b;
                EXPECT_EQ(climbShown(), onStairs);
                EXPECT_FLOAT_EQ(object("JumpButton").localScale().x, scale);
            }
}

// The pause menu's settings panel works over an exam: its choices wait for the exam's end.
TEST_F(TouchControlsTest, SettingsChangedDuringAnExamApplyWhenItCloses) {
    exam(ExamPanel::gapFill, true);
    panel().setTouchControls(1);
    panel().setTouchSize(2);
    EXPECT_FALSE(shown("MobileInput"));
    EXPECT_TRUE(shown("PauseButton"));
    exam(ExamPanel::gapFill, false);
    EXPECT_TRUE(shown("MobileInput"));
    EXPECT_FLOAT_EQ(object("LeftButton").localScale().x, 1.2f);
    exam(ExamPanel::gapFill, true);
    panel().setTouchControls(2);
    exam(ExamPanel::gapFill, false);
    EXPECT_FALSE(shown("MobileInput"));
    EXPECT_FALSE(shown("PauseButton"));
}

// A station is touched while a finger still holds a walk button; that finger's release reaches
// no hidden button, and the player must not walk off by himself once the exam is over.
TEST_F(TouchControlsTest, AWalkButtonHeldAsAnExamOpensIsLetGo) {
    panel().setTouchControls(1);
    pointer("RightButton", engine::InputEvent::Kind::pointerDown);
    frames(10);
    exam(ExamPanel::gapFill, true);
    pointer("RightButton", engine::InputEvent::Kind::pointerUp);
    exam(ExamPanel::gapFill, false);
    const float x = position("Player").x;
    frames(30);
    EXPECT_FLOAT_EQ(position("Player").x, x);
}

TEST_F(TouchControlsTest, TheLevelsSettingsPanelShowsHidesAndSizesThemAtOnce) {
    ASSERT_FALSE(shown("MobileInput")) << "automatic, on a desktop";
    panel().setTouchControls(1);
    EXPECT_TRUE(shown("MobileInput"));
    EXPECT_TRUE(shown("PauseButton"));
    panel().setTouchSize(2);
    for (const char* b : {"LeftButton", "JumpButton", "PauseButton"})
        EXPECT_FLOAT_EQ(object(b).localScale().x, 1.2f) << b;
    panel().setTouchControls(2);
    EXPECT_FALSE(shown("MobileInput"));
    EXPECT_FALSE(shown("PauseButton"));
}

}  // namespace
