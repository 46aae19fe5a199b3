#pragma once

#include "canvas.h"

namespace assetgen {

// The level's HUD and its end-of-chapter panel: hearts, star ratings, the framed panel, its
// buttons and the score badge. Texts are the game's; these are only the pictures behind them.
class HudPainter {
public:
    static Canvas heartFull();            // 64 x 64
    static Canvas heartEmpty();           // 64 x 64
    static Canvas starRating(int stars);  // 420 x 140: 0 is three grey stars, 3 three gold ones
    static Canvas panelFrame();           // 800 x 520
    static Canvas buttonGreen();          // 320 x 96
    static Canvas buttonOrange();         // 320 x 96
    static Canvas scoreBadge();           // 320 x 80

private:
    static Canvas heart(bool full);
    static Canvas button(Rgba top, Rgba bottom, Rgba rim);
};

}  // namespace assetgen
