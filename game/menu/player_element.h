#pragma once
// One gender's pictures for the style panel and the level: the default clothes and body shown
// when the gender is chosen, and the clothes a cloth position indexes.
#include <string>
#include <vector>

#include "engine/render/sprite.h"

struct PlayerElement {
    engine::Sprite clothSprite;
    engine::Sprite bodySprite;
    std::string gender;  // for the designer only
    std::vector<engine::Sprite> clothList;
};
