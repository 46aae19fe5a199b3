#pragma once

#include "canvas.h"
#include "character_look.h"
#include "character_pose.h"
#include "sketch.h"

namespace assetgen {

// Draws one child: the walking side view (facing right before any mirroring), the climbing back
// view and the head-and-shoulders menu icon. Figure space has its origin between the hips, y down.
class CharacterPainter {
public:
    static constexpr int frameSize = 128;

    explicit CharacterPainter(CharacterLook look);

    Canvas frame(const CharacterPose& pose) const;
    Canvas icon() const;

private:
    struct Leg {
        Vec2 hip;
        Vec2 knee;
        Vec2 ankle;
        Path shoe;
    };

    Leg sideLeg(Vec2 hip, float thigh, float knee) const;
    Leg backLeg(Vec2 hip, float lift, float side) const;
    // Placement that stands the lowest sole on the bottom edge of the frame.
    Affine standOnGround(const Leg& a, const Leg& b) const;

    void drawSide(Canvas& canvas, const CharacterPose& pose) const;
    void drawBack(Canvas& canvas, const CharacterPose& pose) const;

    void drawLeg(const Sketch& sketch, const Leg& leg, float shade) const;
    void drawArm(const Sketch& sketch, Vec2 shoulder, float upper, float fore, float upperLength,
                 float foreLength, float shade) const;
    void drawSideTorso(const Sketch& sketch) const;
    void drawFrontTorso(const Sketch& sketch, bool back, float width) const;
    void drawEmblem(const Sketch& sketch, Vec2 centre, const Path& torso) const;
    void drawSideHead(const Sketch& sketch, Vec2 centre, float tailSwing) const;
    void drawEars(const Sketch& sketch, Vec2 headCentre) const;
    void drawBackHead(const Sketch& sketch, Vec2 centre, float tailSwing) const;
    void drawFrontHead(const Sketch& sketch, Vec2 centre) const;
    void drawPigtail(const Sketch& sketch, Vec2 tie, Vec2 tip, float shade) const;
    void drawBow(const Sketch& sketch, Vec2 centre, float angle) const;
    void drawEye(const Sketch& sketch, Vec2 centre, float rx, float ry, float lashSide) const;

    bool girl() const { return look_.gender == CharacterLook::Gender::girl; }
    bool skinLegs() const;

    CharacterLook look_;
};

}  // namespace assetgen
