#pragma once
// The progression through the level points and the levels: the defaults of a level's first start,
// the balloon that ends a level point and flies the player on, the go-on to the next chapter, and
// the step to the next level after the eighth point.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}  // namespace engine

class ChapterSave : public engine::Instance<ChapterSave> {
public:
    // The movement's own object: off for the balloon flight, on again at the go-on.
    engine::ObjectRef PlayerMovement;
    engine::Ref<engine::UiText> levelText;  // the level number and ". Seviye"

    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p) { player = p; }

    // The stored level point (0 on a fresh installation).
    static int getLevelIndexPoint();

    // The balloon of the level point was touched (its trigger area is already off): the next
    // point is stored and the flight starts, or at the eighth the level ends. Once a frame.
    void setLevelPoint(engine::GameObject& balloon);
    // The go-on of the next-level panel: the next chapter laid out, the player back on its feet.
    void prepareNextLevel();
    // The next level, from its first point: the level scene is loaded again.
    void nextChapter();

    // On creation: it hears of the player's hand-over and of the balloon.
    void awake() override;
    // First frame: the stored level and point are made sound (a device that never chose a level,
    // or finished the last one, starts at level 1, point 1); the level's caption is set.
    void start() override;
    bool levelDefaultsDone() const { return defaultsDone; }

private:
    engine::Routine nextLevel(engine::ObjectRef balloon);
    engine::Routine _reset();
    void boardBasket(engine::GameObject& balloon);

    engine::ObjectRef player;
    bool isColliding = false;
    bool defaultsDone = false;
};
