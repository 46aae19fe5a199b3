#pragma once

#include "canvas.h"

namespace assetgen {

// Menu and touch controls. Most are near-white with darker rims so the game can tint them.
class UiPainter {
public:
    static Canvas button();       // 256 x 96
    static Canvas arrowLeft();    // 128 x 128
    static Canvas arrowRight();   // 128 x 128
    static Canvas arrowUp();      // 128 x 128, the jump button
    static Canvas climb();        // 128 x 128
    static Canvas panel();        // 512 x 384
    static Canvas speechCloud();  // 384 x 192

private:
    static Canvas touchDisc();
    static Canvas rightArrowAt(float angle);
};

}  // namespace assetgen
