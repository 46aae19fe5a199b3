// The player's contacts by the touched object's name: what an enemy, a heart, a star, the balloon
// and a moving ground do when the player runs into them, in a level with its whole flow.
#include "game/player/player_trigger.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "game/level/game_over.h"
#include "game/player/player_movement.h"
#include "level/level_flow_test.h"

namespace {

// Puts the player onto objects of a full level and checks what each contact does to hearts, score,
// saved level point, floating text and the player's parent. The touched object's name selects the
// effect, while the tests pick one object among equal names by its x. SetUp() has to fill the
// scene table and the saved values before loading, because the level starts from them. Each test
// then goes through runInto(), which leaves it to the physics to report the contact.
const engine::Color encourage{188.0f / 255.0f, 71.0f / 255.0f, 73.0f / 255.0f, 1};
// The channels are bytes divided by 255, so 133 becomes about 0.522. floating() compares colours
// with ==, so these values have to match the game's own.
const engine::Color praise{251.0f / 255.0f, 133.0f / 255.0f, 0, 1};

class PlayerTriggerTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        auto table = SceneNumbers::table();
        // The level and menu numbers are pointed at fixtures, so a scene change by number during a
        // test loads a small test scene.
        table[SceneNumbers::levelScene] = fixture("player_trigger.json");
        table[SceneNumbers::mainMenu] = fixture("numbered_menu.json");
        engine::setSceneTable(table);
        store(SavedState::level, 2);
        store(SavedState::levelPointIndex, 3);
        load("player_trigger.json");
        frames(1);
        logs->clear();
    }
    // Names repeat in the fixture on purpose; the place tells the objects apart.
    engine::GameObject* at(const std::string& name, float x) {
        // Only x is compared, within 0.001, and destroyed objects are skipped. An object that has
        // moved is no longer found at its old x, and the result is then null.
        for (const auto& o : scene->objects())
            if (o->name() == name && !o->isDestroyed() && std::fabs(o->position().x - x) < 1e-3f) return o.get();
        return nullptr;
    }
    // Looks at the last collider of the object, the one that serves as its contact area; the
    // object must have at least one.
    bool areaOn(engine::GameObject& o) { return o.getComponents<engine::Collider2D>().back()->enabled; }
    // The player is put down on the object and the physics left to find the contact.
    void runInto(float x, float y = -1.8f) {
        // The default height is close to the player's resting height on the ground, so the four
        // frames are spent on the contact and not on a fall.
        player().setPosition({x, y, 0});
        frames(4);
    }
    bool floating(const std::string& message, engine::Color color) {
        auto* label = object("GasText").getComponent<engine::UiText>();
        return shown("GasText") && label->text == message && label->color == color;
    }
    static int hearts() { return GameOver::getHealtCount(); }
};

TEST_F(PlayerTriggerTest, EnemiesCostAHeartWithEncouragementEachTimeAndThreeCostTheGame) {
    // The last one comes while an exam would hold the player: contacts are never frozen.
    const float contacts[] = {17, 19, 17};
    // The level starts with 3 hearts, so they read 2, 1 and 0 after the three contacts. The third
    // goes back to the first enemy, which shows that one enemy can cost more than one heart.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i == 2) PlayerMovement::characterMovementControl(true);
        runInto(contacts[i]);
        EXPECT_EQ(hearts(), 2 - i);
        EXPECT_TRUE(floating("Başarabilirsin !", encourage)) << "also for the last heart";
        EXPECT_NEAR(player().position().x, startX, 0.1f) << "back at the zone start";
        EXPECT_EQ(shown("GameOverPanel"), i == 2);
    }
    PlayerMovement::characterMovementControl(false);
    ASSERT_NE(at("enemy", 17), nullptr);
    EXPECT_TRUE(areaOn(*at("enemy", 17))) << "an enemy stays armed";
}

TEST_F(PlayerTriggerTest, AHeartIsCollectedOnceAndGone) {
    // A heart is lost first, so that the gain shows as a change from 2 to 3.
    runInto(17);
    ASSERT_EQ(hearts(), 2);
    runInto(21);
    EXPECT_EQ(hearts(), 3);
    EXPECT_TRUE(floating("Can Kazandın :)", {0, 1, 0, 1}));
    EXPECT_EQ(at("hearth", 21), nullptr);
    runInto(21);
    EXPECT_EQ(hearts(), 3);
}

TEST_F(PlayerTriggerTest, AStarPaysTenAndDisappearsLeavingItsSpentArea) {
    const int before = Score::instance->getScore();
    runInto(23);
    EXPECT_EQ(Score::instance->getScore(), before + 10);
    EXPECT_TRUE(floating("Harika !", praise));
    EXPECT_EQ(scene->findAny("StarPiece"), nullptr);
    engine::GameObject* area = at("star", 23);
    ASSERT_NE(area, nullptr) << "the area itself stays";
    EXPECT_FALSE(areaOn(*area));
    runInto(23);
    EXPECT_EQ(Score::instance->getScore(), before + 10) << "paid once";
    // The second run over the spent area must not look for the missing piece again, which would
    // log a "has no" line.
    for (const std::string& line : logs->lines()) EXPECT_EQ(line.find("has no"), std::string::npos) << line;
}

TEST_F(PlayerTriggerTest, ABrokenStarShowsThePraiseLogsAndPaysNothing) {
    struct Case {
        float x;
        const char* fault;
    } cases[] = {{31, "has no Star"}, {33, "has no child 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Cleared for each case, so that the first star's fault cannot satisfy the search made for
        // the second.
        logs->clear();
        const int before = Score::instance->getScore();
        runInto(c.x);
        EXPECT_TRUE(floating("Harika !", praise));
        EXPECT_EQ(Score::instance->getScore(), before);
        const auto& lines = logs->lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.fault) != std::string::npos; }));
        EXPECT_FALSE(areaOn(*at("star", c.x))) << "switched off before the fault";
    }
}

TEST_F(PlayerTriggerTest, ANameThatDiffersInAnyWayTriggersNothing) {
    for (const float x : {35.0f, 37.0f, 39.0f}) {
        SCOPED_TRACE(x);
        runInto(x);
        EXPECT_EQ(hearts(), 3);
        EXPECT_FALSE(shown("GasText"));
    }
}

TEST_F(PlayerTriggerTest, TheBalloonAdvancesTheLevelPointOnce) {
    runInto(6);
    // SetUp() stored 3, so one contact makes it 4. The area is switched off with it, which keeps a
    // longer touch from advancing the point again.
    EXPECT_EQ(stored(SavedState::levelPointIndex), 4);
    EXPECT_FALSE(areaOn(object("levelEnd")));
}

TEST_F(PlayerTriggerTest, AMovingGroundCarriesThePlayerUntilSomethingElsePutsItBack) {
    // Kept as a reference because the piece is shifted by 3 below, after which at() would not find
    // it at x = 25.
    engine::GameObject& piece = *at("movementGround", 25);
    runInto(25, -0.8f);
    ASSERT_EQ(player().parent(), &piece);
    const engine::Vec3 standing = player().position();
    EXPECT_NEAR(standing.x, 25, 0.1f) << "the world position is kept";

    piece.setPosition(piece.position() + engine::Vec3{3, 0, 0});
    // No frame runs after the shift: the player moves along purely because it is now a child of
    // the piece.
    EXPECT_NEAR(player().position().x, standing.x + 3, 1e-3f);

    runInto(17);  // leaving the ground is not enough; the lost heart puts the player back
    EXPECT_EQ(player().parent(), &object("Maps"));
}

}  // namespace
