#pragma once
// The chapters' part of `bilgiyolu --check-content`: the level scene of a content folder loaded
// exactly as the game loads it (its maps, their prefabs and their fields), so that whatever would
// make the level refuse to start is a finding here too, and a chapter a child could never finish
// (no balloon) is one as well.
#include <string>
#include <vector>

struct LevelMapCheck {
    std::vector<std::string> findings;  // one line each, naming the file (and the chapter)
    bool hasScene = false;              // a folder of banks being written on their own has none
    bool loaded = false;                // the level would start with it
    int stations = 0;                   // the exam stations the exams hand questions to, once loaded
};

LevelMapCheck checkLevelMaps(const std::string& contentDir);
