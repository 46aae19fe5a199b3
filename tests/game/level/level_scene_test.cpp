// The real level scene, content/scenes/level.json, in-process: its star pictures are wired in the
// order the rating reads them, so each band shows its own number of stars, and a total at the
// base shows the "no star yet" picture; the balloons of the real chapters lead through the panels'
// buttons to the next chapter and, after the eighth, to the next level.
#include <string>
#include <vector>

#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/score.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

class RealLevelScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startAt(1);
    }
    void startAt(int levelPointIndex) {
        engine::settings().setInt(SavedState::level, 1);
        engine::settings().setInt(SavedState::levelPointIndex, levelPointIndex);
        eng->loadScene(SceneNumbers::levelScene);
        frames(2);
    }
    // The player set down on the balloon of the chapter laid out; the contact does the rest.
    void touchTheBalloon() {
        engine::GameObject* balloon = nullptr;
        for (auto& o : scene->objects())
            if (o->name() == "levelEnd" && o->activeInHierarchy()) balloon = o.get();
        ASSERT_NE(balloon, nullptr) << "the chapter has no balloon";
        object("Player").setPosition(balloon->position());
        frames(3);
    }
    void tap(int x, int y) {
        eng->addInput("0 pointer " + std::to_string(x) + " " + std::to_string(y) + " down\n0.05 pointer " +
                      std::to_string(x) + " " + std::to_string(y) + " up\n");
        frames(6);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // The picture the next-level panel shows after the flight that stored `levelPointIndex`.
    std::string ratingAt(int levelPointIndex, int total) {
        engine::settings().setInt(SavedState::levelPointIndex, levelPointIndex);
        Score::instance->setScore(total - Score::instance->getScore());
        UIManagerLevelScene::instance->nextLevelPanelVisibility(true);
        const engine::UiImage& star = *object("StarRating").getComponent<engine::UiImage>();
        return star.enabled ? star.sprite.source : "hidden";
    }
};

TEST_F(RealLevelScene, EachBandShowsItsOwnNumberOfStarsAndTheBaseShowsNoStarYet) {
    struct Case {
        int levelPointIndex, total;
        const char* picture;
    } cases[] = {
        {2, 0, "ui/star_rating_0.png"},
        {2, 1, "ui/star_rating_0.png"},
        {2, 2, "ui/star_rating_1.png"},
        {2, 30, "ui/star_rating_1.png"},
        {2, 31, "ui/star_rating_2.png"},
        {2, 50, "ui/star_rating_2.png"},
        {2, 51, "ui/star_rating_3.png"},
        {4, 40, "ui/star_rating_0.png"},
        {4, 69, "ui/star_rating_1.png"},
        {4, 70, "ui/star_rating_2.png"},
        {4, 90, "ui/star_rating_3.png"},
        {8, 500, "ui/star_rating_3.png"},
        // After a three-star point, a total that earned nothing more is not shown three stars.
        {5, 60, "ui/star_rating_0.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratingAt(c.levelPointIndex, c.total), c.picture) << c.levelPointIndex << " " << c.total;
}

TEST_F(RealLevelScene, TheGoOnButtonAfterTheFlightLaysOutTheNextChapterWithThePlayerAtItsStart) {
    touchTheBalloon();
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 2);
    seconds(3.2f);
    ASSERT_TRUE(shown("NextLevelPanel"));

    tap(640, 530);  // "Devam"
    EXPECT_FALSE(shown("NextLevelPanel"));
    EXPECT_FALSE(shown("Chapter1"));
    EXPECT_TRUE(shown("Chapter2"));
    EXPECT_TRUE(shown("ScoreLabel"));
    EXPECT_TRUE(shown("PlayerMovement"));
    EXPECT_NEAR(position("Player").x, 2, 0.1);
    EXPECT_EQ(object("Player").parent(), scene->find("Maps"));
    EXPECT_FLOAT_EQ(object("Player").getComponent<engine::Rigidbody2D>()->gravityScale, 5.5f);
}

// The balloon is touched from its side: the player rides in its basket, behind the basket's
// front, and the score stays in sight through the flight and the rating.
TEST_F(RealLevelScene, TheBalloonCarriesThePlayerInItsBasketWithTheScoreInSight) {
    engine::GameObject* balloon = nullptr;
    for (auto& o : scene->objects())
        if (o->name() == "levelEnd" && o->activeInHierarchy()) balloon = o.get();
    ASSERT_NE(balloon, nullptr);
    object("Player").setPosition(balloon->position() + engine::Vec3{-1.1f, 0.2f, 0});
    frames(3);
    ASSERT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 2) << "the balloon was not touched";
    EXPECT_TRUE(shown("ScoreLabel"));
    seconds(1.5f);
    ASSERT_EQ(object("Player").parent(), balloon);
    engine::GameObject* seat = nullptr;
    for (engine::GameObject* child : balloon->children())
        if (child->name() == "PlayerSeat") seat = child;
    ASSERT_NE(seat, nullptr) << "the balloon has no place for the player";
    EXPECT_NEAR(position("Player").x, seat->position().x, 0.05);
    EXPECT_NEAR(position("Player").y, seat->position().y, 0.05);
    EXPECT_GT(seat->position().y, balloon->position().y - 1.3f) << "below the basket";
    EXPECT_TRUE(shown("ScoreLabel"));
    seconds(2);
    ASSERT_TRUE(shown("NextLevelPanel"));
    EXPECT_TRUE(shown("ScoreLabel"));
    seconds(1);  // the balloon rises on past the chapter's walls
    EXPECT_NEAR(position("Player").x, seat->position().x, 0.05) << "the player stays in the basket";
    EXPECT_NEAR(position("Player").y, seat->position().y, 0.05) << "the player stays in the basket";
}

// After the eighth balloon the level-end panel's button lies over "Tekrar", and a press on that
// spot starts the next level from its first point.
TEST_F(RealLevelScene, TheLevelEndButtonOverTheRetryStartsTheNextLevel) {
    startAt(8);
    touchTheBalloon();
    ASSERT_TRUE(shown("GameOverPanel"));
    EXPECT_TRUE(shown("NextLevelButton"));
    EXPECT_TRUE(shown("LevelEndTitle"));
    EXPECT_TRUE(shown("RetryButton")) << "under the next-level button, never switched by code";
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 8);

    tap(820, 500);
    EXPECT_EQ(engine::settings().getInt(SavedState::level), 2);
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 1);
    EXPECT_FALSE(shown("GameOverPanel")) << "the level scene loaded again";
    EXPECT_TRUE(shown("Chapter1"));
}

// On a touch screen the hints name each button by what it shows, not by what it does: the jump
// button shows an up arrow (while the keyboard's up arrow climbs), the climb button a ladder.
TEST_F(RealLevelScene, TheTouchHintsNameEachButtonByItsPicture) {
    engine::setTouchMode(true);
    startAt(1);
    engine::setTouchMode(false);
    struct Case {
        const char* button;
        const char* picture;
        const char* action;  // the verb of the hint's part about it
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"JumpButton", "ui/arrow_up.png", "zıpla", {"yukarı oklu", "⬆"}},
        {"ClimbButton", "ui/climb.png", "tırman", {"merdiven resimli", "Merdiven resimli"}},
    };
    auto text = [&](const char* name) { return object(name).getComponent<engine::UiText>()->text; };
    for (const Case& c : cases) {
        ASSERT_EQ(object(c.button).getComponent<engine::UiImage>()->sprite.source, c.picture) << c.button;
        for (const char* hint : {"SpeakCloudText", "TouchHelp"}) {
            // The sentence or line that tells the action.
            std::string all = text(hint), part;
            std::size_t at = all.find(c.action);
            ASSERT_NE(at, std::string::npos) << hint << ": " << all;
            std::size_t from = all.find_last_of(".\n", at), to = all.find_first_of(".\n", at);
            part = all.substr(from == std::string::npos ? 0 : from + 1, to == std::string::npos ? to : to - from);
            bool named = false;
            for (const std::string& n : c.names) named |= part.find(n) != std::string::npos;
            EXPECT_TRUE(named) << hint << " says \"" << part << "\" of the button showing " << c.picture;
        }
    }
}

}  // namespace
