#pragma once
// The caption of one gap-fill or drag-and-drop piece or target: a light plate with dark text on
// it (readable on any picture and any panel colour), a child of its piece so it goes wherever the
// piece goes: under the finger, into the gap, onto its own target when the panel shows the right
// place. The plate is this object's picture, the text its child `label`.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/exams/choice_caption.h"

namespace engine {
class UiText;
}  // namespace engine

class PieceCaption : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> label;
    // The plate's height over a tile, and its height and least width under a picture, in pixels;
    // over a tile it leaves `border` of the tile's colour showing on either side. Under a picture
    // it hangs `underDrop` below the piece's lower edge and covers only a strip of its foot: the
    // panels leave little room below their pieces.
    float overHeight = 58;
    float underHeight = 40;
    float underWidth = 180;
    float underDrop = 16;
    float border = 8;

    // Shown over or under the piece as `caption` says; hidden when it has no text.
    void show(const ChoiceCaption& caption);
};

// Caption i on piece i; a piece past the list (a scene's own question) shows none.
void showCaptions(const std::vector<engine::Ref<PieceCaption>>& on, const std::vector<ChoiceCaption>& captions);
