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
};
