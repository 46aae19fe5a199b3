#pragma once
// Hands out the exam kinds of a level; here, the selected level the exams filter by.
#include "engine/core/instance.h"

class ExamsHandler : public engine::Instance<ExamsHandler> {
public:
    // The stored level (0 on a fresh installation).
    static int getSelectedLevel();
};
