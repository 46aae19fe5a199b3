#pragma once
// Dresses the level's player in the style chosen on the menu, once, 0.1 s after the level starts:
// the chosen clothes' frames go to the player animation, the gender's body and hair frames with
// them, and the body and hair drawings take the chosen skin and hair colours from PlayerElements.
// A stored position outside its list falls back to position 0, with a log line.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/menu/character_style_elements.h"

class PlayerElements;

class CharacterStyleApply : public engine::Behaviour {
public:
    enum class gender { girl = 0, boy = 1 };

    std::vector<CharacterStyleElements> characterStyleList;
    engine::Ref<engine::SpriteRenderer> cloth;
    engine::Ref<engine::SpriteRenderer> body;
    engine::Ref<engine::SpriteRenderer> hair;

    // First frame: starts the dressing routine.
    void start() override;

private:
    engine::Routine _applyStyle();
    void applyStyle();
    void applyColours(const PlayerElements& elements);

    int selectedClothIndex = 0;
    int genderId = 0;
};
