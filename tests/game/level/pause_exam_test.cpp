// Escape while the keyboard carries an exam piece puts the piece back and nothing more; with no
// piece carried, in any exam panel, it pauses the game.
#include "engine/core/input.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"
#include "game/level/pause_exam_query.h"
#include "game/level/pause_menu.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

class PauseOverExams : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::settings().setInt(SavedState::level, 1);
        load("exam_panels.json");
        engine::GameObject& panel = scene->createObject("PausePanel", engine::Layer::ui);
        panel.setActive(false);
        // Made after the exam controls, so it hears the keys after them in the frame.
        scene->createObject("PauseMenu").addComponent<PauseMenu>().pausePanel = &panel;
        frames(2);
    }
    void key(engine::Key k) {
        tap(k);
        frames(3);
    }
    bool paused() { return PauseMenu::instance->isPaused(); }
};

TEST_F(PauseOverExams, EscapePutsACarriedPieceBackAndOnlyThenPauses) {
    for (bool gapFill : {false, true}) {
        if (gapFill)
            UIManagerLevelScene::instance->gapFillPanelVisibility(true);
        else
            UIManagerLevelScene::instance->dragAndDropExamReset(true);
        frames(1);
        EXPECT_FALSE(examKeyboardCarriesPiece());
        key(engine::Key::enter);  // the focused piece picked up
        ASSERT_TRUE(examKeyboardCarriesPiece()) << gapFill;
        key(engine::Key::escape);
        EXPECT_FALSE(paused()) << "the piece went back down, the game goes on";
        EXPECT_FALSE(examKeyboardCarriesPiece());
        key(engine::Key::escape);
        EXPECT_TRUE(paused()) << "nothing carried: Escape pauses";
        key(engine::Key::escape);
        ASSERT_FALSE(paused());
        if (gapFill)
            UIManagerLevelScene::instance->gapFillPanelVisibility(false);
        else
            UIManagerLevelScene::instance->dragAndDropExamPanelVisibility(false);
        frames(1);
    }
}

TEST_F(PauseOverExams, EscapeOverAMultipleChoicePauses) {
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    key(engine::Key::escape);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(object("MultipleChoicePanel").activeInHierarchy()) << "open behind the pause";
}

}  // namespace
