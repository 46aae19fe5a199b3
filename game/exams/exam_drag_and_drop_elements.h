#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/exams/choice_caption.h"

// One drag-and-drop question: movementObject[a] belongs on fixedObject[a].
struct ExamDragAndDropElements {
    std::string question;
    std::vector<engine::Sprite> movementObject;
    std::vector<engine::Sprite> fixedObject;
    int level = 0;
    std::string id;           // the bank's; empty for a scene's own question, never kept as missed
    std::string explanation;  // shown and read after the answer; may be empty
    // The words on the pieces and on the targets, in their order; none for a scene's own question.
    std::vector<ChoiceCaption> movementCaptions;
    std::vector<ChoiceCaption> fixedCaptions;
};
