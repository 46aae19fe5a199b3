#pragma once
// A small level with its whole flow: chapters, balloon, hearts, end panels and the panels of the
// level scene, on the player world of the movement tests.
#include <string>

#include "engine/io/settings_store.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/score.h"
#include "game_test.h"

class LevelFlowTest : public GameTest {
protected:
    // The level scene's start with these values stored; scene numbers point at the fixtures.
    void startLevel(int level, int levelPointIndex) {
        auto table = SceneNumbers::table();
        table[SceneNumbers::levelScene] = fixture("level_flow.json");
        table[SceneNumbers::mainMenu] = fixture("numbered_menu.json");
        engine::setSceneTable(table);
        store(SavedState::level, level);
        store(SavedState::levelPointIndex, levelPointIndex);
        load("level_flow.json");
        frames(1);
    }
    static void store(const char* key, int value) { engine::settings().setInt(key, value); }
    static int stored(const char* key) { return engine::settings().getInt(key); }
    void setTotal(int total) { Score::instance->setScore(total - Score::instance->getScore()); }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    engine::GameObject& player() { return object("Player"); }
    float gravity() { return player().getComponent<engine::Rigidbody2D>()->gravityScale; }
    // Where the start point is, with the player's feet where the physics put them.
    static constexpr float startX = 2;
};
