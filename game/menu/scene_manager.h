#pragma once
// Leaves the main menu: the style position being edited is stored, then the scene with the given
// number replaces the menu at the end of the frame.
#include "engine/core/behaviour.h"

class SceneManager : public engine::Behaviour {
public:
    void changeScene(int index);
};
