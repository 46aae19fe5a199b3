#pragma once
// The game's scenes by number, as engine::loadScene(...) takes them.
#include "engine/app/scene_loader.h"

struct SceneNumbers {
    static constexpr int mainMenu = 0;
    static constexpr int levelScene = 1;

    // Every number with its scene file.
    static engine::SceneTable table();
    // Hands the table to the engine; the program does this at its start, game tests too.
    static void install();
};
