#pragma once
// One gender's pictures, shared by the menu's style preview and the level's player: the stills the
// preview shows, the clothes a cloth position picks, and the body and hair frames that go under
// and over every set of clothes (the player's walk, climb and standing frames, by frame index).
#include <string>
#include <vector>

#include "engine/render/sprite.h"

struct PlayerElement {
    engine::Sprite clothSprite;  // the default clothes, shown when the gender is chosen
    engine::Sprite bodySprite;
    engine::Sprite hairSprite;
    std::string gender;                     // a label for the designer
    std::vector<engine::Sprite> clothList;  // the still of each cloth position
    std::vector<engine::Sprite> bodyFrames;
    std::vector<engine::Sprite> hairFrames;
};
