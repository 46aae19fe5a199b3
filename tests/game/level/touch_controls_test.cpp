// A settings panel in the level scene (the pause menu has one) changes the on-screen controls at
// once: the level's controls hear of it without the menu's panel knowing them.
#include "engine/core/object.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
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
};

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
