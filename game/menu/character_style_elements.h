#pragma once
// The player's animation frames wearing one set of clothes, for each gender; position p of
// CharacterStyleApply.characterStyleList belongs to cloth position p.
#include <vector>

#include "engine/render/sprite.h"

struct CharacterStyleElements {
    std::vector<engine::Sprite> characterClothsBoy;
    std::vector<engine::Sprite> characterClothsGirl;

    const std::vector<engine::Sprite>& getCharacterClothsBoy() const { return characterClothsBoy; }
    const std::vector<engine::Sprite>& getCharacterClothsGirl() const { return characterClothsGirl; }
};
