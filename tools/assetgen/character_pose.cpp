#include "character_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float legSwing = 0.52f;  // about 30 degrees each way
constexpr float armSwing = 0.50f;

}  // namespace

CharacterPose CharacterPose::walk(float phase) {
    CharacterPose pose;
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    pose.nearThigh = legSwing * s;
    pose.farThigh = -legSwing * s;
    // The leg swinging forward bends its knee to clear the ground; the standing leg stays nearly straight.
    pose.nearKnee = 0.08f + 0.85f * std::max(0.0f, c);
    pose.farKnee = 0.08f + 0.85f * std::max(0.0f, -c);
    // Arms swing against the legs on the same side.
    pose.nearArm = -armSwing * s;
    pose.farArm = armSwing * s;
    pose.nearElbow = 0.25f + 0.35f * std::max(0.0f, -s);
    pose.farElbow = 0.25f + 0.35f * std::max(0.0f, s);
    pose.tailSwing = 0.18f * std::sin(phase * 2.0f + 0.8f);
    return pose;
}

CharacterPose CharacterPose::climb(float phase) {
    CharacterPose pose;
    pose.view = View::back;
    const float s = std::sin(phase);
    // Climbing is contralateral: the left hand reaches up while the right foot steps up, the foot
    // a little after the hand, which also keeps every frame of the cycle different.
    const float step = std::sin(phase - 0.9f);
    pose.leftReach = 0.5f + 0.5f * s;
    pose.rightReach = 0.5f - 0.5f * s;
    pose.rightLift = std::max(0.0f, step);
    pose.leftLift = std::max(0.0f, -step);
    pose.tailSwing = 0.12f * std::sin(phase + 1.0f);
    return pose;
}

CharacterPose CharacterPose::standing() {
    CharacterPose pose;
    pose.nearThigh = 0.05f;
    pose.farThigh = -0.05f;
    pose.nearKnee = 0.05f;
    pose.farKnee = 0.05f;
    pose.nearArm = -0.08f;
    pose.farArm = 0.12f;
    pose.nearElbow = 0.2f;
    pose.farElbow = 0.2f;
    return pose;
}

CharacterPose CharacterPose::forFrame(int frame) {
    if (frame < 0 || frame >= frameCount) {
        throw std::out_of_range("frame index");
    }
    CharacterPose pose;
    if (frame < 16) {
        pose = walk(twoPi * static_cast<float>(frame % 8) / 8.0f);
        pose.mirrored = frame >= 8;
    } else if (frame < 22) {
        // Half a step off zero, so that no frame has both hands level.
        pose = climb(twoPi * (static_cast<float>(frame - 16) + 0.5f) / 6.0f);
    } else {
        pose = standing();
        pose.mirrored = frame == 23;
    }
    return pose;
}

}  // namespace assetgen
