#pragma once
#include <string>
#include <vector>

#include "engine/render/sprite.h"

// One drag-and-drop question: movementObject[a] belongs on fixedObject[a].
struct ExamDragAndDropElements {
    std::string question;
    std::vector<engine::Sprite> movementObject;
    std::vector<engine::Sprite> fixedObject;
    int level = 0;
    std::string id;           // the bank's; empty for a scene's own question, never kept as missed
    std::string explanation;  // shown and read after the answer; may be empty
};
