/*
 * Maps scene numbers to their files and hands the engine that table.
 */
#include "game/core/scene_numbers.h"

engine::SceneTable SceneNumbers::table() { return {{mainMenu, "scenes/menu.json"}, {levelScene, "scenes/level.json"}}; }

void SceneNumbers::install() { engine::setSceneTable(table()); }
