#pragma once
// What a gap-fill or drag-and-drop piece or target says in words ("70", "çikolata", "1/2") and
// where: over a flat colour tile (🟥, 🔴, a colour swatch), where it hides nothing a child needs,
// or under any other picture, which a word over it would cover.
#include <string>
#include <vector>

struct BankChoice;

struct ChoiceCaption {
    std::string text;  // empty: the picture alone, no caption
    bool over = true;
};

// True for the pictures a caption may stand on: the flat coloured squares and circles of the
// emoji and the generator's colour swatches.
bool captionGoesOver(const std::string& picture);
std::vector<ChoiceCaption> choiceCaptions(const std::vector<BankChoice>& choices);
