/*
 * Reads the fixture's hex colours and points two scene numbers at fixture files before each test.
 */
#include "menu_test.h"

#include <string>

#include "engine/app/scene_loader.h"

engine::Color MenuTest::colour(const char* hex) {
    const std::string s(hex);
    // Offsets skip the '#': in "#ffe0c4", channel(3) reads "e0", 224 / 255.
    auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1.0f};
}

void MenuTest::SetUp() {
    GameTest::SetUp();
    engine::SceneTable table = SceneNumbers::table();
    table[SceneNumbers::mainMenu] = fixture("menu_style.json");
    table[SceneNumbers::levelScene] = fixture("numbered_level.json");
    engine::setSceneTable(table);
}
