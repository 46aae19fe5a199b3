#include "game/exams/choice_caption.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/banks/question_bank.h"

namespace {
// Each is one code point, written without a variation selector in the banks; "⬛️" (with one)
// is matched too, as a teacher's editor may add it.
constexpr std::array<std::string_view, 20> flatTiles = {
    "🟥", "🟧", "🟨", "🟩", "🟦", "🟪", "🟫", "⬛",    "⬜", "◼",
    "◻",    "🔴",    "🟠", "🟡", "🟢", "🔵",    "🟣", "🟤", "⚫", "⚪",
};
constexpr std::string_view variationSelector = "\xEF\xB8\x8F";
}  // namespace

bool captionGoesOver(const std::string& picture) {
    if (picture.rfind("colours/", 0) == 0) return true;
    std::string_view p = picture;
    if (p.size() > variationSelector.size() && p.ends_with(variationSelector))
        p.remove_suffix(variationSelector.size());
    return std::find(flatTiles.begin(), flatTiles.end(), p) != flatTiles.end();
}

std::vector<ChoiceCaption> choiceCaptions(const std::vector<BankChoice>& choices) {
    std::vector<ChoiceCaption> out;
    for (const BankChoice& c : choices) out.push_back({c.text, c.picture.empty() || captionGoesOver(c.picture)});
    return out;
}
