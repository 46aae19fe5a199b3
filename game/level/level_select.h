#pragma once
// The main menu's level choice: a level picked starts from its first point. The menu's own scene
// switch then loads the level.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class LevelSelect : public engine::Behaviour {
public:
    engine::ObjectRef levelPanel;

    void setLevel(int levelIndex);
    void levelPanelVisibility(bool visibility);
};
