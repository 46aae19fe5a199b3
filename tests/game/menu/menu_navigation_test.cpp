// Moving around the menu and out of it: the style panel and back with a click each, and the
// scene change that stores the style being edited before the level is loaded.
#include "game/menu/main_menu_manager.h"
#include "game/menu/scene_manager.h"
#include "menu_test.h"

namespace {

using MenuNavigationTest = MenuTest;

TEST_F(MenuNavigationTest, TheStylePanelAndBackEachClickOnce) {
    open();
    auto& panels = *object("Panels").getComponent<MainMenuManager>();
    clearSounds();
    panels.visibleStylePanel();
    EXPECT_TRUE(object("StylePanel").activeSelf());
    EXPECT_FALSE(object("MenuPanel").activeSelf());
    EXPECT_EQ(plays("click"), 1);
    panels.mainMenu();
    EXPECT_FALSE(object("StylePanel").activeSelf());
    EXPECT_TRUE(object("MenuPanel").activeSelf());
    EXPECT_EQ(plays("click"), 2);
}

TEST_F(MenuNavigationTest, LeavingStoresThePositionBeingEditedThenLoadsTheScene) {
    open();
    style().changeGender(1);
    style().changeCharacterElement(+1);
    style().changeCharacterElement(+1);
    object("Scenes").getComponent<SceneManager>()->changeScene(SceneNumbers::levelScene);
    EXPECT_EQ(stored(SavedState::cloth), 2) << "stored before the load";
    EXPECT_EQ(logCount("saved index : cloth  2"), 1);
    EXPECT_NE(scene->findAny("Style"), nullptr) << "the frame runs to its end in the menu";
    frames(1);
    EXPECT_NE(scene->find("Arrived"), nullptr);
    EXPECT_EQ(stored(SavedState::gender), 1);
}

TEST_F(MenuNavigationTest, ASceneWithoutAStylePanelStillLeaves) {
    load("numbered_menu.json");
    SceneManager().changeScene(SceneNumbers::levelScene);
    frames(1);
    EXPECT_NE(scene->find("Arrived"), nullptr);
    EXPECT_EQ(logCount("changeScene: no style panel, no style to store"), 1);
}

}  // namespace
