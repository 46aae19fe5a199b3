// F11 switches fullscreen through the setting the settings panel writes too, and the window
// opens the next run as the player left it: fullscreen or not, where it stood and how big it was.
// The windowed cases run on SDL's dummy video driver, which keeps a window's place and flags
// like a desktop would (it draws nowhere), so what SDL reports back is checked, not pixels.
#include "engine/app/window_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app_test_files.h"
#include "engine/app/engine.h"
#include "engine/backend/sdl_backend.h"
#include "engine/io/settings_store.h"

using namespace engine;

namespace {

struct WindowMemoryTest : testing::Test {
    apptest::TempFolder dir;
    std::unique_ptr<Engine> eng;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void start(bool windowed) {
        eng.reset();
        EngineOptions o;
        o.headless = !windowed;
        o.draw = false;
        o.dataDir = dir.path();
        eng = std::make_unique<Engine>(o);
    }
    // A program's end, then the next run.
    void restart(bool windowed) {
        eng->quit();
        start(windowed);
    }
    void pressF11() {
        eng->addInput("0 key f11 down\n0 key f11 up\n");
        eng->step(2);
    }
    void TearDown() override { eng.reset(); }
};

TEST_F(WindowMemoryTest, F11SwitchesTheSettingBackAndForthAndARestartKeepsIt) {
    start(false);
    EXPECT_EQ(settings().getInt(windowKeys::fullscreen, -1), -1) << "nothing stored before the first switch";
    pressF11();
    EXPECT_EQ(settings().getInt(windowKeys::fullscreen), 1);
    restart(false);
    EXPECT_TRUE(storedFullscreen(settings()));
    pressF11();
    EXPECT_EQ(settings().getInt(windowKeys::fullscreen), 0);
}

TEST_F(WindowMemoryTest, TheWindowFollowsF11AndTheSettingAndOpensAsItWasLeft) {
    start(true);
    SdlBackend& window = *eng->backend();
    EXPECT_FALSE(window.fullscreen());
    pressF11();
    EXPECT_TRUE(window.fullscreen());
    restart(true);
    EXPECT_TRUE(eng->backend()->fullscreen()) << "opened fullscreen, as it was left";
    // The settings panel's switch writes the same key.
    settings().setInt(windowKeys::fullscreen, 0);
    EXPECT_FALSE(eng->backend()->fullscreen());
}

TEST_F(WindowMemoryTest, ARestartPutsTheWindowWhereItWasAndHowBigItWas) {
    start(true);
    ASSERT_TRUE(eng->backend()->windowedPlace());
    const WindowPlace moved{40, 30, 800, 450};
    eng->backend()->placeWindow(moved);
    eng->step(1);
    // Fullscreen at the end: the place kept is the windowed one.
    pressF11();
    restart(true);
    EXPECT_EQ(storedWindowPlace(settings()), moved);
    pressF11();
    EXPECT_FALSE(eng->backend()->fullscreen());
    EXPECT_EQ(eng->backend()->windowedPlace(), moved);
}

TEST_F(WindowMemoryTest, APlaceOffEveryDisplayOpensTheWindowCentredInstead) {
    start(false);
    rememberWindowPlace(settings(), {5000, 4000, 800, 450});
    restart(true);
    auto place = eng->backend()->windowedPlace();
    ASSERT_TRUE(place);
    EXPECT_LT(place->x, 5000);
    EXPECT_NE(*place, (WindowPlace{5000, 4000, 800, 450}));
}

TEST_F(WindowMemoryTest, AWindowLeftWhereItWasWritesNothing) {
    start(false);
    rememberWindowPlace(settings(), {10, 20, 640, 360});
    int writes = 0;
    const int listener = addSettingsListener([&](const std::string&, const SettingValue&) { ++writes; });
    rememberWindowPlace(settings(), {10, 20, 640, 360});
    rememberWindowPlace(settings(), {0, 0, 0, 0});
    removeSettingsListener(listener);
    EXPECT_EQ(writes, 0);
}

}  // namespace
