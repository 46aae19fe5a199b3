/*
 * Lets the exam panels be answered by keyboard, and pieces be placed by two taps. Each frame
 * update asks which panel is open, forgets the old focus and piece when that has changed, and
 * hands over to the multiple-choice keys or to the tap and piece handling. Both ways of placing a
 * piece end in drop, whose routine plays a press and a release on the piece while it is held on
 * the target. The focus is a position in a list rebuilt every frame, so it is brought back into
 * range before use.
 */
#include "game/exams/exam_controls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/gap_fill.h"
#include "game/exams/multiple_choice.h"
#include "game/exams/piece_caption.h"

namespace {
const bool registered = engine::registerComponent<ExamControls>("ExamControls", [](auto& t) {
    t.field("focusRing", &ExamControls::focusRing);
    t.field("ringWidth", &ExamControls::ringWidth, engine::Range::between(1, 100));
});

// A short hold on the target: the contact is made in the physics step after the piece got there.
constexpr float dropHold = 0.05f;

bool open(const engine::ObjectRef& panel) { return panel && panel->activeInHierarchy(); }

// Wraps round at both ends: from 0 of 4, a step of -1 gives (-1 % 4 + 4) % 4 = 3. A step of 0 only
// brings a focus back into range, as when 3 of a list now 2 long becomes 1.
int step(int focus, int count, int by) { return count == 0 ? 0 : ((focus + by) % count + count) % count; }

int arrows(const engine::Input& in) {
    if (in.getKeyDown(engine::Key::right) || in.getKeyDown(engine::Key::down) || in.getKeyDown(engine::Key::tab))
        return 1;
    if (in.getKeyDown(engine::Key::left) || in.getKeyDown(engine::Key::up)) return -1;
    return 0;
}

// Which way an arrow points on the screen (UI pixels, y down); none for any other key.
std::optional<engine::Vec2> arrowWay(const engine::Input& in) {
    if (in.getKeyDown(engine::Key::right)) return engine::Vec2{1, 0};
    if (in.getKeyDown(engine::Key::left)) return engine::Vec2{-1, 0};
    if (in.getKeyDown(engine::Key::down)) return engine::Vec2{0, 1};
    if (in.getKeyDown(engine::Key::up)) return engine::Vec2{0, -1};
    return std::nullopt;
}

// The nearest of `things` that lies `way` of thing `from` on the screen: more ahead than aside,
// so that each arrow reaches what a child sees in its direction, in a row or stacked. `from`
// itself when nothing lies that way: the ring stays rather than jumping round the screen.
int toward(const std::vector<engine::GameObject*>& things, int from, engine::Vec2 way) {
    const engine::Vec3 a = things[static_cast<std::size_t>(from)]->position();
    int best = from;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < things.size(); ++i) {
        const engine::Vec3 b = things[i]->position();
        const float dx = b.x - a.x, dy = b.y - a.y;
        // The offset split along the arrow and across it. For the right arrow, a thing 100 to the
        // right and 60 down has ahead 100 and aside 60 and is taken; at 150 down it is left to the
        // down arrow.
        const float ahead = dx * way.x + dy * way.y, aside = std::abs(dx * way.y - dy * way.x);
        // Keeps what lies within 45 degrees of the arrow's direction. The starting thing has ahead
        // 0 and drops out here too.
        if (ahead <= 0 || ahead < aside) continue;
        const float distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool confirm(const engine::Input& in) { return in.getKeyDown(engine::Key::enter) || in.getKeyDown(engine::Key::space); }

bool inside(const engine::GameObject& o, engine::Vec2 p) {
    const engine::Vec3 c = o.position();
    const engine::Vec2 s = o.size();
    // The position is the centre. The left and top edges belong to the object and the right and
    // bottom ones do not, so a point on the border of two touching targets is in one of them only.
    return p.x >= c.x - s.x / 2 && p.x < c.x + s.x / 2 && p.y >= c.y - s.y / 2 && p.y < c.y + s.y / 2;
}
}  // namespace

ExamControls::Panel ExamControls::openPanel() const {
    ExamPanelObjects panels;
    // The listeners fill in the panels; a reference left empty counts as closed. A panel also
    // needs its instance, which the key handling uses without checking again.
    LevelEvents::findExamPanels.invoke(panels);
    if (open(panels.multipleChoice) && MultipleChoice::instance) return Panel::multipleChoice;
    if (open(panels.gapFill) && GapFill::instance) return Panel::gapFill;
    if (open(panels.dragAndDrop) && ExamDragAndDrop::instance) return Panel::dragAndDrop;
    return Panel::none;
}

void ExamControls::update() {
    const Panel now = openPanel();
    // A focus, a carried piece or a tapped one belongs to the panel it was made on and must not
    // reach the next.
    if (now != shown) {
        shown = now;
        focus = 0;
        carrying = nullptr;
        tapped = nullptr;
    }
    if (now == Panel::none) {
        showRing(nullptr);
        return;
    }
    if (now == Panel::multipleChoice)
        multipleChoiceKeys();
    else {
        tapTap();
        pieceKeys();
    }
}

void ExamControls::multipleChoiceKeys() {
    const engine::Input& in = engine::input();
    // Indexes into ansverButList of the buttons on show. The focus counts within this list, so
    // with buttons 0, 2 and 3 showing, focus 1 answers with index 2.
    std::vector<int> visible;
    const auto& buttons = MultipleChoice::instance->ansverButList;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i]->gameObject().activeInHierarchy()) visible.push_back(static_cast<int>(i));
    if (visible.empty()) return showRing(nullptr);
    focus = step(focus, static_cast<int>(visible.size()), arrows(in));
    bool chosen = confirm(in);
    // The number keys 1 to 4 answer the first to fourth answer shown.
    for (int d = 1; d <= static_cast<int>(visible.size()); ++d)
        if (in.getKeyDown(engine::digitKey(d))) {
            focus = d - 1;
            chosen = true;
        }
    engine::Button& button = *buttons[static_cast<std::size_t>(visible[static_cast<std::size_t>(focus)])];
    showRing(&button.gameObject());
    // The ring still moves over a button that cannot be pressed, but choosing it does nothing.
    if (chosen && button.interactable)
        MultipleChoice::instance->setAnsverIndex(visible[static_cast<std::size_t>(focus)]);
}

std::vector<DragAndDrop*> ExamControls::loosePieces() const {
    std::vector<DragAndDrop*> out;
    auto add = [&](engine::GameObject& o) {
        if (auto* d = o.getComponent<DragAndDrop>(); d && !d->fixedObjectTriggerStatu) out.push_back(d);
    };
    if (shown == Panel::gapFill) {
        // A gap-fill question takes one drop, so no piece is offered once it has been judged.
        if (GapFill::instance->isDropJudged()) return out;
        for (auto& image : GapFill::instance->dragAndDropList) add(image->gameObject());
    } else {
        for (auto& piece : ExamDragAndDrop::instance->dragDropObjects) add(*piece);
    }
    return out;
}

std::vector<engine::GameObject*> ExamControls::freeTargets() const {
    std::vector<engine::GameObject*> holders;
    if (shown == Panel::gapFill)
        holders.push_back(GapFill::instance->fixedObject.get());
    else
        for (auto& h : ExamDragAndDrop::instance->fixedObjects) holders.push_back(h.get());
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* h : holders) {
        // The target is the holder's first child. It is offered only while its collider is
        // enabled, since the drop is made by contact with it.
        engine::GameObject* target = h ? h->child(0) : nullptr;
        auto* area = target ? target->getComponent<engine::Collider2D>() : nullptr;
        if (area && area->enabled) out.push_back(target);
    }
    return out;
}

void ExamControls::pieceKeys() {
    const engine::Input& in = engine::input();
    // The piece picked up by keyboard may have been fixed by a finger in the meantime.
    if (carrying && carrying->fixedObjectTriggerStatu) carrying = nullptr;
    if (!carrying) {
        std::vector<DragAndDrop*> pieces = loosePieces();
        if (pieces.empty()) return showRing(nullptr);
        std::vector<engine::GameObject*> shownPieces;
        for (DragAndDrop* p : pieces) shownPieces.push_back(&p->gameObject());
        focus = moved(shownPieces, focus);
        DragAndDrop& piece = *pieces[static_cast<std::size_t>(focus)];
        showRing(&piece.gameObject());
        if (confirm(in)) {
            carrying = &piece;
            // From the next frame the focus counts targets instead of pieces, so it starts again
            // at the first.
            focus = 0;
        }
        return;
    }
    std::vector<engine::GameObject*> targets = freeTargets();
    // Picking up only remembers the piece; it does not move before drop. Putting it down is
    // therefore just forgetting it.
    if (in.getKeyDown(engine::Key::escape) || targets.empty()) {
        carrying = nullptr;
        return;
    }
    focus = moved(targets, focus);
    engine::GameObject& target = *targets[static_cast<std::size_t>(focus)];
    showRing(&target);
    if (confirm(in)) {
        DragAndDrop& piece = *carrying;
        carrying = nullptr;
        focus = 0;
        drop(piece, target);
    }
}

int ExamControls::moved(const std::vector<engine::GameObject*>& things, int at) const {
    const engine::Input& in = engine::input();
    const int count = static_cast<int>(things.size());
    // The list may have become shorter since the last frame, and toward uses the focus as an index
    // without a check. Callers make sure that the list is not empty.
    at = step(at, count, 0);
    // Tab goes through them all in turn; the arrows go where they point on the screen, as the
    // pieces and targets stand at places drawn anew for every question.
    if (in.getKeyDown(engine::Key::tab)) return step(at, count, 1);
    if (auto way = arrowWay(in)) return toward(things, at, *way);
    return at;
}

void ExamControls::pieceTapped(DragAndDrop& piece) {
    if (openPanel() != Panel::none) tapped = &piece;
}

void ExamControls::tapTap() {
    const engine::Input& in = engine::input();
    // The tap is reported on the piece's release, so the press looked for here is a later one.
    if (!tapped || !in.pointerPressedThisFrame()) return;
    DragAndDrop& piece = *tapped;
    // Forgotten whether or not the press hits a target: a press elsewhere calls the choice off,
    // and a new tap on a piece makes a new one.
    tapped = nullptr;
    if (piece.fixedObjectTriggerStatu) return;
    for (engine::GameObject* target : freeTargets())
        if (inside(*target, in.pointerPosition())) return drop(piece, *target);
}

void ExamControls::drop(DragAndDrop& piece, engine::GameObject& target) {
    startRoutine(_drop(&piece, target.position()));
}

engine::Routine ExamControls::_drop(engine::Ref<DragAndDrop> piece, engine::Vec3 at) {
    // Set before the press, so that update never puts the piece under the pointer, which may be
    // anywhere on the screen.
    piece->carry(at);
    piece->onPointerDown();
    co_await wait(dropHold);
    // The piece can be gone after the wait; the Ref is then empty.
    if (!piece) co_return;
    // Released while still carried, as onPointerUp would otherwise take this for a tap and hand
    // the piece back to pieceTapped. If no contact fixed the piece, this release sends it back
    // like any other.
    piece->onPointerUp();
    piece->carry(std::nullopt);
}

void ExamControls::showRing(engine::GameObject* over) {
    if (!focusRing) return;
    focusRing->setActive(over != nullptr);
    if (!over) return;
    // A piece's caption hanging below it is framed with it: a bar across it would cross its word out.
    engine::Vec3 low = over->position() - engine::Vec3{over->size().x / 2, over->size().y / 2, 0};
    engine::Vec3 high = over->position() + engine::Vec3{over->size().x / 2, over->size().y / 2, 0};
    for (int i = 0; i < over->childCount(); ++i) {
        const engine::GameObject& c = over->childAt(i);
        if (!c.activeInHierarchy() || !c.getComponent<PieceCaption>()) continue;
        // The frame grows to hold both boxes. For a piece reaching from y 100 to 180 with a
        // caption from 170 to 210, it runs from 100 to 210.
        low = {std::min(low.x, c.position().x - c.size().x / 2), std::min(low.y, c.position().y - c.size().y / 2), 0};
        high = {std::max(high.x, c.position().x + c.size().x / 2), std::max(high.y, c.position().y + c.size().y / 2),
                0};
    }
    focusRing->setPosition((low + high) * 0.5f);
    // Leaves 12 pixels free on each side: a frame of 100 by 80 gets a ring of 124 by 104.
    const engine::Vec2 size{high.x - low.x + 24, high.y - low.y + 24};
    focusRing->setSize(size);
    // A ring without exactly four children is only placed and sized as a whole.
    if (focusRing->childCount() != 4) return;
    const float w = ringWidth;
    const struct {
        engine::Vec2 at, size;
    } bars[] = {{{0, -(size.y - w) / 2}, {size.x, w}},
                {{0, (size.y - w) / 2}, {size.x, w}},
                {{-(size.x - w) / 2, 0}, {w, size.y}},
                {{(size.x - w) / 2, 0}, {w, size.y}}};
    // The bars lie inside the ring's edge, in the order top, bottom, left, right. With a height of
    // 104 and a width of 8 the top bar's centre is at -(104 - 8) / 2 = -48, so it covers -52 to
    // -44 and its outer side meets the edge.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& bar = focusRing->childAt(i);
        const auto& b = bars[static_cast<std::size_t>(i)];
        bar.setLocalPosition({b.at.x, b.at.y, 0});
        bar.setSize(b.size);
    }
}
