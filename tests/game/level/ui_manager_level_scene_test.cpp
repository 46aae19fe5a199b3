// The level scene's panels: the exam-panel switch freezes the player and loops the exam sound,
// the next-level panel rates the total with a star, and a device's first level start reloads
// the scene once.
#include "game/level/ui_manager_level_scene.h"

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/core/sound_manager.h"
#include "game/level/score.h"
#include "game/player/player_movement.h"
#include "game_test.h"

namespace {

// Loads a small panel scene, drives the level scene's UI manager through its public switches, and
// checks what the player would see and hear. An exam panel's switch raises a status event that
// freezes or releases the player and starts or stops the exam loop, while the next-level panel
// turns the stored level point and the score total into a star picture and a score line. Level
// point, total and the fresh-device flag live in the settings store or in the shared score,
// outside the panels, so a test sets them first and opens the panel after. The last two tests
// follow the one-time reload that an unset flag triggers.
class UIManagerLevelSceneTest : public GameTest {
protected:
    // The level point is stored before the load, so the scene starts with it in place. One frame
    // lets the scene start, and then the log and the recorded sounds are emptied, so that later
    // counts hold what the test itself caused.
    void startScene(int levelPointIndex = 1) {
        engine::settings().setInt(SavedState::levelPointIndex, levelPointIndex);
        load("level_panels.json");
        frames(1);
        logs->clear();
        clearSounds();
    }
    UIManagerLevelScene& ui() { return *UIManagerLevelScene::instance; }
    engine::UiImage& star() { return *object("StarPicture").getComponent<engine::UiImage>(); }
    std::string puanText() { return object("PuanText").getComponent<engine::UiText>()->text; }
    // Which picture the star shows: "best", "middle", "lowest", "none" or "designer".
    std::string rating() {
        // Sprites are compared by value with the manager's own lists, where entry 0 is the best
        // picture. A sprite that matches none of them comes back as its source path, which is how
        // a test can see that the scene's own picture was left alone.
        const engine::Sprite& s = star().sprite;
        const char* names[] = {"best", "middle", "lowest"};
        for (std::size_t i = 0; i < 3; ++i)
            if (s == ui().starList[i]) return names[i];
        if (s == ui().noStarSprite) return "none";
        return s.source;
    }
    // setScore adds to the running total, so the difference is passed: going from 71 to 40 passes
    // -31.
    void setTotal(int total) { Score::instance->setScore(total - Score::instance->getScore()); }
    // The rating is worked out when the panel opens, so point and total must be in place before
    // the last call. The panel is left open; calling this again without closing it still refreshes
    // the rating.
    void rateAt(int levelPointIndex, int total) {
        engine::settings().setInt(SavedState::levelPointIndex, levelPointIndex);
        setTotal(total);
        ui().nextLevelPanelVisibility(true);
    }
};

TEST_F(UIManagerLevelSceneTest, AnExamPanelFreezesThePlayerBeforeItsSoundLoopsAndReleasesItOnClose) {
    startScene();
    std::vector<std::string> order;
    // The listener looks at the recorded sounds at the moment the event arrives. An entry without
    // "after a sound" therefore proves that the status event went out before the loop was started.
    ui().getPanelStatusEvent()->addListener(ui(), [&](bool open) {
        order.push_back(std::string(open ? "open" : "closed") + (sounds.empty() ? "" : " after a sound"));
    });
    engine::GameObject& panel = object("MultipleChoicePanel");

    ui().panelVisibility(panel, true);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(PlayerMovement::frozen());
    EXPECT_EQ(logCount("character status True"), 1);
    // An assertion rather than an expectation, because the next lines index the first sound.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "exam_loop");
    EXPECT_TRUE(sounds[0].play);
    EXPECT_TRUE(SoundManager::instance->soundList[4].sound->loop);

    ui().panelVisibility(panel, true);  // an exam's own switch raises it again: nothing changes
    EXPECT_TRUE(PlayerMovement::frozen());

    ui().panelVisibility(panel, false);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(PlayerMovement::frozen());
    EXPECT_EQ(logCount("character status False"), 1);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().clip, "exam_loop");
    EXPECT_FALSE(sounds.back().play);
    // The second opening raises the event again, and by then the first loop is on record, hence
    // "open after a sound". Had the first opening played its sound before telling the listeners,
    // the first entry would carry that ending too.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "open after a sound", "closed after a sound"}));
}

TEST_F(UIManagerLevelSceneTest, TheNextLevelPanelNeitherFreezesNorSounds) {
    startScene(3);
    setTotal(35);
    ui().nextLevelPanelVisibility(true);
    EXPECT_TRUE(object("NextLevelPanel").activeSelf());
    ui().nextLevelPanelVisibility(false);
    EXPECT_FALSE(object("NextLevelPanel").activeSelf());
    EXPECT_FALSE(PlayerMovement::frozen());
    EXPECT_TRUE(sounds.empty());
    // Level point 3 belongs to level 2: the level named in the log is the point minus one. Closing
    // the panel must add neither line again.
    EXPECT_EQ(logCount("3"), 1) << "the level point is logged once, when the panel opens";
    EXPECT_EQ(logCount("level 2"), 1);
}

// What counts is the total minus the point's base: 0 or less earns none, 1 to 29 the lowest, 30 to
// 49 the middle and 50 or more the best. For point 3 with base 20, a total of 49 leaves 29 and is
// lowest, 50 leaves 30 and is middle, 70 leaves 50 and is best. The rows sit on both sides of
// these limits.
TEST_F(UIManagerLevelSceneTest, EachTotalEarnsExactlyOneRating) {
    struct Case {
        int levelPointIndex, total;
        const char* rating;
    };
    // Level point 3 rates from a base of 20, 2 from 1, 8 from 120.
    const Case cases[] = {
        {3, 0, "none"},    {3, 20, "none"},    {3, 21, "lowest"}, {3, 35, "lowest"}, {3, 49, "lowest"},
        {3, 50, "middle"}, {3, 51, "middle"},  {3, 69, "middle"}, {3, 70, "best"},   {3, 71, "best"},
        {2, 0, "none"},    {2, 1, "none"},     {2, 2, "lowest"},  {2, 31, "middle"}, {2, 51, "best"},
        {8, 120, "none"},  {8, 150, "middle"}, {8, 170, "best"},  {4, 40, "none"},   {7, 129, "lowest"},
    };
    startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE("level point " + std::to_string(c.levelPointIndex) + ", total " + std::to_string(c.total));
        // One scene serves the whole table, so the log is emptied for each row; otherwise rows
        // that share a level point would add up in the count below.
        logs->clear();
        rateAt(c.levelPointIndex, c.total);
        EXPECT_EQ(rating(), c.rating);
        EXPECT_EQ(puanText(), "Puanın : " + std::to_string(c.total));
        EXPECT_EQ(logCount("level " + std::to_string(c.levelPointIndex - 1)), 1);
        ui().nextLevelPanelVisibility(false);
    }
}

// The best picture is put up first on purpose: if an unearned rating merely skipped setting a
// picture, the old star would still be there for the second point.
TEST_F(UIManagerLevelSceneTest, ATotalAtTheBaseShowsNoStarRatherThanTheLastPointsPicture) {
    startScene();
    rateAt(3, 71);
    ASSERT_EQ(rating(), "best");
    ui().nextLevelPanelVisibility(false);
    rateAt(4, 40);  // nothing earned on the next stretch
    EXPECT_EQ(rating(), "none");
    EXPECT_TRUE(star().enabled);
}

TEST_F(UIManagerLevelSceneTest, WithoutANoStarPictureAnUnearnedRatingShowsNothing) {
    startScene();
    rateAt(3, 71);
    ui().noStarSprite = {};
    // A total of 10 is below point 3's base of 20, so nothing is earned and the emptied sprite
    // would be the one to show. The image is switched off instead, and the next earned rating has
    // to switch it on again.
    rateAt(3, 10);
    EXPECT_FALSE(star().enabled) << "an image without a picture would be a filled box";
    rateAt(3, 71);
    EXPECT_TRUE(star().enabled);
}

TEST_F(UIManagerLevelSceneTest, AStoredPointWithoutARatingLeavesPictureAndScoreLine) {
    // These points lie just outside the rated range of 2 to 8. The scene is loaded afresh for
    // each, so picture and score line start from the scene's own values, and finding those
    // unchanged shows that nothing was written.
    for (int point : {0, 1, 9}) {
        SCOPED_TRACE(point);
        startScene();
        rateAt(point, 80);
        EXPECT_TRUE(object("NextLevelPanel").activeSelf());
        EXPECT_EQ(rating(), "ui/button.png");
        EXPECT_EQ(puanText(), "Puanın : -");
        EXPECT_EQ(logCount(std::to_string(point)), 1);
    }
}

TEST_F(UIManagerLevelSceneTest, WalkingHidesTheSpeechCloudAndTheClimbButtonFollowsTheStairs) {
    startScene();
    ui().dissableCloudSpeakPanel();
    // The second call meets a cloud that is already hidden and must leave it so.
    ui().dissableCloudSpeakPanel();
    EXPECT_FALSE(object("SpeakCloud").activeSelf());
    auto& image = *object("ClimbButton").getComponent<engine::UiImage>();
    ui().climbButtonVisibility(true);
    EXPECT_TRUE(image.enabled);
    ui().climbButtonVisibility(false);
    EXPECT_FALSE(image.enabled);
    // The button is hidden through its image while the object stays active, so activeSelf alone
    // doesn't tell whether it can be seen.
    EXPECT_TRUE(object("ClimbButton").activeSelf());
}

TEST_F(UIManagerLevelSceneTest, TheTouchControlsShowOnlyOnTouchDevices) {
    startScene();
    EXPECT_FALSE(object("MobileInput").activeSelf());
    // The mode must be set before the scene starts, and it is global to the engine, so it is put
    // back before the check and doesn't reach later tests.
    engine::setTouchMode(true);
    startScene();
    engine::setTouchMode(false);
    EXPECT_TRUE(object("MobileInput").activeSelf());
}

TEST_F(UIManagerLevelSceneTest, AFreshDeviceReloadsTheLevelSceneOnceByItsNumber) {
    auto table = SceneNumbers::table();
    // The level scene's number is pointed at the fixture, so a reload by number brings up the same
    // panels.
    table[SceneNumbers::levelScene] = fixture("level_panels.json");
    engine::setSceneTable(table);
    engine::settings().setInt(SavedState::resetScene, 0);
    engine::loadScene(SceneNumbers::levelScene);
    frames(1);  // the menu's load
    // Both loads create an object of this name, so finding it by name would prove nothing. The
    // reference turns false once its own object is gone, which tells the first load from the
    // second.
    engine::ObjectRef first = &object("NextLevelPanel");
    frames(1);  // the level's first frame asks for itself again
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_EQ(engine::settings().getInt(SavedState::resetScene), 1);
    engine::ObjectRef second = &object("NextLevelPanel");
    frames(5);
    // The stored flag is what ends the cycle: the reloaded scene finds it at 1 and stays.
    EXPECT_TRUE(second) << "only once";
    EXPECT_EQ(logCount("resetScene"), 1);
}

TEST_F(UIManagerLevelSceneTest, AFreshDeviceReloadsASceneOfItsOwnFileThatFile) {
    engine::settings().setInt(SavedState::resetScene, 0);
    load("level_panels.json");
    engine::ObjectRef first = &object("NextLevelPanel");
    frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(scene->findAny("NextLevelPanel"), nullptr) << "the same file, not the level scene's";
    EXPECT_EQ(logCount("resetScene"), 1);
}

}  // namespace
