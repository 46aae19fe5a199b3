// Game tests run on the program's frame driver: a scene load that game code asks for by number
// is followed, and the quit reaches the behaviours.
#include "game/core/scene_numbers.h"

#include "engine/app/scene_loader.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "game_test.h"

namespace {

// Asks for the level scene in its `loadAfter`-th frame (0: never), and says when it hears of the quit.
struct SceneHopper : engine::Behaviour {
    int loadAfter = 0;
    int updates = 0;
    void update() override {
        if (++updates == loadAfter) engine::loadScene(SceneNumbers::levelScene);
    }
    void onApplicationQuit() override { engine::log("quit " + gameObject().name()); }
};

const bool registered = engine::registerComponent<SceneHopper>(
    "SceneHopper", [](auto& t) { t.field("loadAfter", &SceneHopper::loadAfter); });

using SceneNumbersTest = GameTest;

TEST_F(SceneNumbersTest, AGameTestFollowsASceneLoadByNumberAndTheQuitReachesTheNewScene) {
    auto table = SceneNumbers::table();
    table[SceneNumbers::levelScene] = fixture("numbered_level.json");
    engine::setSceneTable(table);
    load("numbered_menu.json");

    frames(1);
    EXPECT_NE(scene->find("Hopper"), nullptr);
    frames(1);  // asks, and the load follows at the end of the frame
    EXPECT_EQ(scene->findAny("Hopper"), nullptr);
    EXPECT_NE(scene->find("Arrived"), nullptr);

    quit();
    EXPECT_EQ(logCount("quit Arrived"), 1);
    EXPECT_EQ(logCount("quit Hopper"), 0);
}

}  // namespace
