#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// The colour swatches a question bank names by its colour words ({"colour": "yeşil"} shows
// colours/yesil.png beside the word). Each colour fills a rounded square with a pattern of its
// own in a darker or lighter tone of the same colour, so a colour-blind child tells "kırmızı"
// from "yeşil" by the stripes and the checks; a dark and a light ring round the square keep it
// seen on a white panel and on a dark one alike.
class SwatchPainter {
public:
    enum class Pattern { stripes, dots, diagonals, checks, waves, columns, rings, grid, zigzag, diamonds, crosses };
    struct Swatch {
        std::string name;  // the colour word in ASCII, as the file is named: "yesil" for "yeşil"
        Rgba colour;
        Rgba tone;  // the pattern's
        Pattern pattern;
    };

    // Square pictures this many pixels high, as the bank's emoji pictures are.
    static constexpr int pixels = 256;

    // The bank's colour words, in their order (game/banks/question_bank.cpp): kırmızı, turuncu,
    // sarı, yeşil, mavi, mor, pembe, kahverengi, siyah, beyaz, gri.
    static const std::vector<Swatch>& swatches();
    static Canvas swatch(const Swatch& swatch);
};

}  // namespace assetgen
