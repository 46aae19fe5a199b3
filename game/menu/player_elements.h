#pragma once
// The per-gender picture sets and the skin and hair colours to choose from, in one place that both
// scenes use (content/prefabs/playerElements.json), so the colour a child picks on the style panel
// is the colour the level shows. Position 0 of playerList is the girl, 1 the boy.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "game/menu/player_element.h"

class PlayerElements : public engine::Instance<PlayerElements> {
public:
    std::vector<PlayerElement> playerList;
    std::vector<engine::Color> bodyColorList;
    std::vector<engine::Color> hairColorList;
};
