#pragma once
// Every child can answer: the exam panels by keyboard, and pieces by tap-tap on a touch screen.
// Multiple choice: the arrows (or Tab) move the focus ring over the answers, Enter or Space
// answers, and so does an answer's number key (1 for the first). Pieces: Tab or the arrows
// choose a piece, Enter picks it up, Tab or the arrows choose a target, Enter drops it there
// (Escape puts it back down); an arrow goes to the nearest piece or target that way on the
// screen, Tab to the next in turn. A tap on a piece and then a tap on a target drops it there too. Either way
// the piece is carried onto the target, so the drop is the same trigger contact, judged the
// same, as one made by dragging.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class DragAndDrop;

class ExamControls : public engine::Instance<ExamControls> {
public:
    // A UI object drawn around the focused answer, piece or target while an exam panel is open.
    // Its children, when it has four, are the ring's top, bottom, left and right bars: a ring
    // that only frames what it is on, at any size, where a filled picture would hide it.
    engine::ObjectRef focusRing;
    float ringWidth = 8;  // UI pixels of each bar

    // Every frame: which panel is open, the keys pressed, a tap on a target.
    void update() override;
    // From a piece that was tapped (pressed and let go in place).
    void pieceTapped(DragAndDrop& piece);

    enum class Panel { none, multipleChoice, gapFill, dragAndDrop };
    Panel openPanel() const;

private:
    void multipleChoiceKeys();
    void pieceKeys();
    void tapTap();
    std::vector<DragAndDrop*> loosePieces() const;
    std::vector<engine::GameObject*> freeTargets() const;
    // The focus among `things` after this frame's Tab or arrow.
    int moved(const std::vector<engine::GameObject*>& things, int at) const;
    void drop(DragAndDrop& piece, engine::GameObject& target);
    void showRing(engine::GameObject* over);
    engine::Routine _drop(engine::Ref<DragAndDrop> piece, engine::Vec3 at);

    Panel shown = Panel::none;
    int focus = 0;
    engine::Ref<DragAndDrop> carrying;  // picked up by the keyboard
    engine::Ref<DragAndDrop> tapped;    // tapped, waiting for a tap on a target
};
