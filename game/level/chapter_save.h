#pragma once
#include "engine/core/instance.h"
#include "engine/core/ref.h"

// The progression through the level points and the levels.
class ChapterSave : public engine::Instance<ChapterSave> {
public:
    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p) { player = p; }

    // The stored level point (0 on a fresh installation).
    static int getLevelIndexPoint();

private:
    engine::ObjectRef player;
};
