#pragma once
// Input state as the game reads it in a frame. The backend (a window, or scripted input in
// headless runs) feeds events in at the start of each frame.
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key { left, right, up, down, space, escape, enter, backspace, tab, del, home, end, letter };

// A key is named by its enum value; letters carry the lower-case character.
struct KeyId {
    Key key = Key::space;
    char letter = 0;
    friend auto operator<=>(const KeyId&, const KeyId&) = default;
};

// A finger beside the first one going down or up, in UI pixels. The first finger is the pointer.
struct Finger {
    int id = 0;
    bool down = true;
    Vec2 at;
};

class Input {
public:
    // Frame boundary: "pressed" and "released" are about one frame only.
    void beginFrame();

    void keyDown(KeyId k);
    void keyUp(KeyId k);
    void pointerMove(Vec2 uiPixels);
    void pointerDown(Vec2 uiPixels);
    void pointerUp(Vec2 uiPixels);
    void textTyped(const std::string& utf8);
    // Mouse wheel notches (fractions from touchpads); positive turns away from the user (up).
    void wheel(float notches);
    // Fingers on a touch screen beside the one that drives the pointer, each by its own id: a
    // child holds "walk" with one finger and taps "jump" with another.
    void otherFingerDown(int id, Vec2 uiPixels);
    void otherFingerUp(int id, Vec2 uiPixels);
    void clear();

    bool getKey(Key k) const { return held_.count({k, 0}) > 0; }
    bool getKeyDown(Key k) const { return pressed_.count({k, 0}) > 0; }
    bool getKeyUp(Key k) const { return released_.count({k, 0}) > 0; }
    bool getLetter(char c) const { return held_.count({Key::letter, c}) > 0; }
    // Any key, mouse button or touch held: a finger on an on-screen button counts.
    bool anyKey() const { return !held_.empty() || pointerHeld_ || !fingersHeld_.empty(); }

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressedThisFrame() const { return pointerPressed_; }
    bool pointerReleasedThisFrame() const { return pointerReleased_; }
    const std::string& typedText() const { return typed_; }
    // The wheel turned this frame, summed; 0 when it did not move.
    float wheelDelta() const { return wheel_; }
    const std::vector<KeyId>& keysPressedInOrder() const { return pressedOrder_; }
    // This frame's other fingers going down and up, in the order they came.
    const std::vector<Finger>& otherFingers() const { return fingers_; }

private:
    std::set<KeyId> held_, pressed_, released_;
    std::vector<KeyId> pressedOrder_;
    Vec2 pointer_;
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    std::string typed_;
    float wheel_ = 0;
    std::vector<Finger> fingers_;
    std::set<int> fingersHeld_;
};

Input& input();

}  // namespace engine
