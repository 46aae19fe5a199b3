/*
 * Sizes and places a caption plate relative to its parent piece, then fits the label inside the
 * plate. showCaptions applies this to a row of pieces.
 */
#include "game/exams/piece_caption.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_text.h"

namespace {
const bool registered = engine::registerComponent<PieceCaption>("PieceCaption", [](auto& t) {
    t.field("label", &PieceCaption::label);
    t.field("overHeight", &PieceCaption::overHeight);
    t.field("underHeight", &PieceCaption::underHeight);
    t.field("underWidth", &PieceCaption::underWidth);
    t.field("underDrop", &PieceCaption::underDrop);
    t.field("border", &PieceCaption::border);
});

// Between the text and the plate's edge, so no letter touches it.
constexpr float padding = 6;
}  // namespace

void PieceCaption::show(const ChoiceCaption& caption) {
    engine::GameObject& plate = gameObject();
    if (label) label->text = caption.text;
    plate.setActive(!caption.text.empty());
    // An empty caption leaves the plate hidden with its old size and place; they are set anew when
    // text returns.
    if (caption.text.empty()) return;
    const engine::Vec2 piece = plate.parent() ? plate.parent()->size() : engine::Vec2{};
    // With the default values, a 200 by 160 piece gets a 184 by 58 plate when the caption is over
    // it. Under it, the plate is 200 by 40 with its centre at y = 80 + 16 - 20 = 76, so it reaches
    // 16 below the edge.
    engine::Vec2 size{piece.x - 2 * border, overHeight};
    engine::Vec3 at{0, 0, 0};
    if (!caption.over) {
        size = {std::max(underWidth, piece.x), underHeight};
        // UI y grows downwards.
        at = {0, piece.y / 2 + underDrop - underHeight / 2, 0};
    }
    plate.setSize(size);
    plate.setLocalPosition(at);
    if (label) {
        label->gameObject().setSize({size.x - 2 * padding, size.y - padding});
        label->gameObject().setLocalPosition({0, 0, 0});
    }
}

void showCaptions(const std::vector<engine::Ref<PieceCaption>>& on, const std::vector<ChoiceCaption>& captions) {
    for (std::size_t i = 0; i < on.size(); ++i)
        if (on[i]) on[i]->show(i < captions.size() ? captions[i] : ChoiceCaption{});
}
