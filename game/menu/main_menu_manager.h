#pragma once
// Switches the main menu between its menu panel and the style panel, with a click each way.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class MainMenuManager : public engine::Behaviour {
public:
    engine::ObjectRef stylePanel;
    engine::ObjectRef menu;

    void visibleStylePanel();
    void mainMenu();
};
