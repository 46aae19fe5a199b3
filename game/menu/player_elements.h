#pragma once
// Both genders' picture sets, position 0 the girl and 1 the boy, for the scene that holds it.
#include <vector>

#include "engine/core/instance.h"
#include "game/menu/player_element.h"

class PlayerElements : public engine::Instance<PlayerElements> {
public:
    std::vector<PlayerElement> playerList;
};
