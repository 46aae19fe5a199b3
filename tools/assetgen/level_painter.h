#pragma once

#include <vector>

#include "canvas.h"
#include "sketch.h"

namespace assetgen {

// The things a chapter is played with: enemies, pick-ups, the balloon that ends a chapter, the
// exam station and the moving raft. Enemies face left, towards the child walking in.
class LevelPainter {
public:
    static constexpr int enemySize = 96;
    static constexpr int starFrameCount = 8;
    static constexpr int smallBalloonCount = 4;

    // Two frames each of a walk, a flap or a roll.
    static std::vector<Canvas> hedgehog();
    static std::vector<Canvas> bee();
    static std::vector<Canvas> crab();
    static std::vector<Canvas> snowball();

    static Canvas heart();              // 72 x 72
    static std::vector<Canvas> star();  // 8 frames of 72 x 72, a half turn about the vertical axis
    static Canvas balloon();            // 216 x 288
    // The big balloon's basket alone, in the same 216 x 288 place: drawn over the player who
    // rides in it, so that the rim hides the legs.
    static Canvas balloonBasket();
    static Canvas smallBalloon(int index);  // 72 x 108
    static Canvas examStation();            // 144 x 144
    static Canvas movingGround();           // 144 x 48

private:
    struct BalloonColours {
        Rgba a;
        Rgba b;
        Rgba band;
    };
    // The balloon drawn in a 216 x 288 space, placed by `place`.
    static void drawBalloon(Canvas& canvas, const Affine& place, float lineWidth, const BalloonColours& colours,
                            bool carriesPlayer);
    static void drawBasket(const Sketch& sketch, float cx, float basketTop, float basketHalf);
    static Canvas hedgehogFrame(int frame);
    static Canvas beeFrame(int frame);
    static Canvas crabFrame(int frame);
    static Canvas snowballFrame(int frame);
    static void drawFace(const Sketch& sketch, Vec2 leftEye, Vec2 rightEye, float eyeSize, Vec2 mouth, float mouthWidth,
                         bool frown);
};

}  // namespace assetgen
