#pragma once
// Input state as the game reads it in a frame. The backend (a window, or scripted input in
// headless runs) feeds events in at the start of each frame.
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    left,
    right,
    up,
    down,
    space,
    escape,
    enter,
    backspace,
    tab,
    del,
    home,
    end,
    letter,
    f11,       // the window's fullscreen switch
    padStart,  // a game pad's Start (pause); its other buttons stand for keys, see padButton
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
};

// The number key d (0 to 9): the row above the letters and the keypad's are the same key.
constexpr Key digitKey(int d) { return static_cast<Key>(static_cast<int>(Key::digit0) + d); }

// A game pad's buttons, as SDL's game controller API names them on any pad.
enum class PadButton { a, b, x, y, back, start, dpadUp, dpadDown, dpadLeft, dpadRight };

// What the player last played with: the help shows that device's controls.
enum class InputDevice { keyboard, pointer, gamepad };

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
    // The window lost the keyboard focus (the player went to another window).
    void focusLost();
    // Game pads, mapped onto the keys the game already reads, so every control a key reaches a
    // pad reaches too: the d-pad and the left stick are the arrows, A is space (jump, answer), B
    // is escape, Start is padStart. A key held on both the keyboard and a pad is held until both
    // let go. `pad` tells pads apart; a pad unplugged lets go of all it held.
    void padButton(int pad, PadButton button, bool down);
    // The left stick, each axis from -1 to 1 (y down): past half way it holds that arrow, and lets
    // go below a third, so a stick resting near the threshold does not chatter.
    void padStick(int pad, Vec2 axes);
    void padRemoved(int pad);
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
    bool focusLostThisFrame() const { return focusLost_; }
    InputDevice lastDevice() const { return device_; }

private:
    struct PadSource {
        int pad;
        KeyId key;
        friend auto operator<=>(const PadSource&, const PadSource&) = default;
    };
    void hold(KeyId k);
    void letGo(KeyId k);
    bool heldByPad(KeyId k) const;
    void padKey(int pad, KeyId k, bool down);

    std::set<KeyId> keyboard_;  // held on the keyboard
    std::set<PadSource> pads_;  // held on a pad
    std::set<KeyId> held_, pressed_, released_;
    std::vector<KeyId> pressedOrder_;
    Vec2 pointer_;
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    std::string typed_;
    float wheel_ = 0;
    std::vector<Finger> fingers_;
    std::set<int> fingersHeld_;
    bool focusLost_ = false;
    InputDevice device_ = InputDevice::keyboard;
};

Input& input();

}  // namespace engine
