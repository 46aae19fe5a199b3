#pragma once

namespace assetgen {

// Where the limbs of the child are in one frame. Angles are radians; in the side view positive
// swings go towards the face, in the back view "reach" and "lift" run from 0 (low) to 1 (high).
struct CharacterPose {
    enum class View { side, back };

    View view = View::side;
    // The game mirrors every frame once when showing it, so frames that it shows walking left
    // are drawn facing right in the file and the others are mirrored here.
    bool mirrored = false;

    float nearThigh = 0.0f;
    float nearKnee = 0.0f;
    float farThigh = 0.0f;
    float farKnee = 0.0f;
    float nearArm = 0.0f;
    float nearElbow = 0.0f;
    float farArm = 0.0f;
    float farElbow = 0.0f;
    float tailSwing = 0.0f;

    float leftReach = 0.0f;
    float rightReach = 0.0f;
    float leftLift = 0.0f;
    float rightLift = 0.0f;

    static constexpr int frameCount = 24;

    // 00..07 walk (drawn facing right), 08..15 the same walk facing left, 16..21 climb seen from
    // behind, 22 standing facing right, 23 standing facing left.
    static CharacterPose forFrame(int frame);
    static CharacterPose walk(float phase);
    static CharacterPose climb(float phase);
    static CharacterPose standing();
};

}  // namespace assetgen
