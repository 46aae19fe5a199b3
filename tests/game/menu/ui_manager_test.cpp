// The menu screen: the background's swing, the play button's pulse, the marked gender button,
// the developer panel's taps and the movement guide that only keyboards get.
#include "game/menu/ui_manager.h"

#include "engine/ui/button.h"
#include "menu_test.h"

namespace {

using UIManagerTest = MenuTest;

// Call open() first: the instance is dereferenced without a check and belongs to the loaded menu.
UIManager& menu() { return *UIManager::instance; }

TEST_F(UIManagerTest, TheBackgroundSwingsTo2900AndBackOneUnitAStep) {
    open();
    const float y = position("BackGround").y;
    // One step a frame: it reaches the far end after 2900 steps, and is home again 2900 later.
    float least = 0, last = 0;
    // -1 means not reached yet, so each of the two keeps the first frame that matches.
    int framesToFar = -1, framesHome = -1;
    // There and back takes 5800 frames; the rest let the last check see the swing start over.
    for (int f = 1; f <= 6000; ++f) {
        frames(1);
        const float x = position("BackGround").x;
        EXPECT_LE(std::abs(x - last), 1.0f) << "frame " << f;
        least = std::min(least, x);
        if (x == UIManager::bgSwing && framesToFar < 0) framesToFar = f;
        // x is also 0 near the start, so home counts only once the far end has been reached.
        if (framesToFar > 0 && x == 0 && framesHome < 0) framesHome = f;
        last = x;
    }
    EXPECT_EQ(least, UIManager::bgSwing);
    // At one unit a frame at most, 2900 units in 2900 frames leave no room for a pause at the far
    // end.
    EXPECT_EQ(framesHome - framesToFar, 2900);
    EXPECT_EQ(position("BackGround").y, y);
    EXPECT_LT(position("BackGround").x, 0.0f) << "on its way out again";
}

TEST_F(UIManagerTest, ThePlayButtonPulsesBetweenItsSizeAndAFifthMore) {
    open();
    // Both start on the wrong side of the expected value, so a button that never moves fails the
    // first check.
    float biggest = 1, smallestAfter = 2;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        biggest = std::max(biggest, object("PlayButton").localScale().x);
    }
    EXPECT_NEAR(biggest, 1.2f, 1e-3);
    // The largest size was seen in the frames before; these must contain the way back down to 1.
    for (int f = 0; f < 120; ++f) {
        frames(1);
        smallestAfter = std::min(smallestAfter, object("PlayButton").localScale().x);
    }
    EXPECT_NEAR(smallestAfter, 1.0f, 1e-3);
    seconds(1.0f);
    EXPECT_GT(object("PlayButton").localScale().x, 1.1f) << "and again";
}

TEST_F(UIManagerTest, TheChosenGenderButtonIsMarkedWithAClick) {
    open();
    // Both buttons keep the same grey and only the alpha marks the choice: 1.0 for the chosen one,
    // 0.3 for the other.
    EXPECT_EQ(buttonTint("GirlButton"), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(buttonTint("BoyButton"), (engine::Color{0.5f, 0.5f, 0.5f, 0.3f}));
    clearSounds();
    // false chooses the boy and true the girl.
    menu().changeGender(false);
    EXPECT_EQ(buttonTint("GirlButton"), (engine::Color{0.5f, 0.5f, 0.5f, 0.3f}));
    EXPECT_EQ(buttonTint("BoyButton"), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(plays("click"), 1);
    menu().changeGender(true);
    EXPECT_EQ(buttonTint("GirlButton").a, 1.0f);
    EXPECT_EQ(buttonTint("BoyButton").a, 0.3f);
}

TEST_F(UIManagerTest, TheEleventhTapOpensTheDeveloperPanelAndClosingCountsAgain) {
    open();
    // The second round needs the count cleared by closeDeveloperPanel(): if it stayed at 11, the
    // first tap would already open the panel.
    for (int round = 0; round < 2; ++round) {
        for (int tap = 1; tap <= 10; ++tap) menu().developerPanelOpen();
        EXPECT_FALSE(object("DeveloperPanel").activeSelf()) << "round " << round;
        menu().developerPanelOpen();
        EXPECT_TRUE(object("DeveloperPanel").activeSelf()) << "round " << round;
        menu().closeDeveloperPanel();
        EXPECT_FALSE(object("DeveloperPanel").activeSelf());
    }
    for (int tap = 1; tap <= 11; ++tap) menu().developerPanelOpen();
    // Hidden directly and not through closeDeveloperPanel(), so the count stays at 11 and the next
    // tap is the twelfth.
    object("DeveloperPanel").setActive(false);
    menu().developerPanelOpen();
    EXPECT_TRUE(object("DeveloperPanel").activeSelf()) << "every tap after the eleventh shows it";
}

TEST_F(UIManagerTest, TheMovementGuideIsForKeyboardsOnly) {
    for (bool touch : {false, true}) {
        // Set before the menu loads, because the guide is checked after its first frame.
        // MenuTest's TearDown turns touch mode off again.
        engine::setTouchMode(touch);
        open();
        EXPECT_EQ(object("MovementGuide").activeSelf(), !touch) << (touch ? "touch" : "keyboard");
    }
}

TEST_F(UIManagerTest, InfoPanelAndTheStylePanelsSteppingButtons) {
    open();
    clearSounds();
    menu().infoPanelVisibility(true);
    EXPECT_TRUE(object("InfoPanel").activeSelf());
    menu().infoPanelVisibility(false);
    EXPECT_FALSE(object("InfoPanel").activeSelf());
    // Unlike a gender change, showing and hiding this panel is silent.
    EXPECT_EQ(plays("click"), 0);
    menu().setVisibleCharacterStylePreBut(true);
    menu().setVisibleCharacterStyleNextBut(false);
    EXPECT_TRUE(clickable("PrevButton"));
    EXPECT_FALSE(clickable("NextButton"));
    EXPECT_TRUE(object("NextButton").activeSelf()) << "a button that cannot be clicked stays on screen";
}

}  // namespace
