#pragma once

#include "canvas.h"
#include "character_layers.h"
#include "character_look.h"
#include "character_pose.h"

namespace assetgen {

// Draws one child: the walking side view (facing right before any mirroring), the climbing back
// view and the head-and-shoulders menu icon. Figure space has its origin between the hips, y down.
// Every shape goes to its layer (body, clothes, hair); the body and hair shapes never depend on
// the clothes, so one body and one hair picture per frame fit every set of clothes.
class CharacterPainter {
public:
    static constexpr int frameSize = 128;

    explicit CharacterPainter(CharacterLook look);

    // Layered: the three pictures to stack; whole: the finished figure on one canvas.
    CharacterLayers frame(const CharacterPose& pose, bool layered, LayerTints tints) const;
    Canvas icon(LayerTints tints) const;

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

    void drawSide(CharacterLayers& layers, const CharacterPose& pose) const;
    void drawBack(CharacterLayers& layers, const CharacterPose& pose) const;

    void drawLeg(const CharacterSketch& sketch, const Leg& leg, float shade) const;
    void drawArm(const CharacterSketch& sketch, Vec2 shoulder, float upper, float fore, float upperLength,
                 float foreLength, float shade) const;
    void drawSideTorso(const CharacterSketch& sketch) const;
    void drawFrontTorso(const CharacterSketch& sketch, bool back, float width) const;
    void drawEmblem(const CharacterSketch& sketch, Vec2 centre, const Path& torso) const;
    void drawSideHead(const CharacterSketch& sketch, Vec2 centre, float tailSwing) const;
    void drawEars(const CharacterSketch& sketch, Vec2 headCentre) const;
    void drawBackHead(const CharacterSketch& sketch, Vec2 centre, float tailSwing) const;
    void drawFrontHead(const CharacterSketch& sketch, Vec2 centre) const;
    void drawPigtail(const CharacterSketch& sketch, Vec2 tie, Vec2 tip, float shade) const;
    void drawBow(const CharacterSketch& sketch, Vec2 centre, float angle) const;
    void drawEye(const CharacterSketch& sketch, Vec2 centre, float rx, float ry, float lashSide) const;

    bool girl() const { return look_.gender == CharacterLook::Gender::girl; }

    CharacterLook look_;
};

}  // namespace assetgen
