#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/exams/choice_caption.h"

// One gap-fill question: entry i of movementObject goes on piece i; the right picture stands at
// the place of the piece named after the gap's target.
struct GapFillElements {
    std::string question;
    std::vector<engine::Sprite> movementObject;
    engine::Vec3 gapFillPosition;  // relative to the gap's parent
    int level = 0;
    std::string id;                               // the bank's; empty for a scene's own question, never kept as missed
    std::string explanation;                      // shown and read after the answer; may be empty
    std::vector<ChoiceCaption> movementCaptions;  // entry i on piece i; none for a scene's own
};
