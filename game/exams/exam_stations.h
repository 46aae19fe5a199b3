#pragma once
// How many exam stations the level scene has: every station asks one question of the selected
// level, so each level's bank must hold exactly that many questions.
#include <string>

// Counts the objects made from prefabs/examStation.json in `contentDir`/scenes/level.json,
// directly or as objects of class "examStation" in the Tiled maps it names. 0 when the scene has
// none (or cannot be read: the scene's own check reports that).
int countExamStations(const std::string& contentDir);

// Questions each level needs while the level scene has no stations to count.
inline constexpr int defaultExamStations = 16;
