/*
 * Collects keyboard, gamepad, pointer, text and touch events into the state of one frame. Key
 * sources are tracked apart, in keyboard_ and pads_, and merged into held_ by hold() and letGo(),
 * which record a press or release only when the merged state changes. beginFrame must run before a
 * frame's events are fed in, because it wipes the previous frame's.
 */
#include "engine/core/input.h"

#include <utility>

namespace engine {

// Only what happened during the frame is cleared. held_, pointerHeld_ and fingersHeld_ carry over,
// so a key kept down stays held without counting as pressed again.
void Input::beginFrame() {
    pressed_.clear();
    released_.clear();
    pressedOrder_.clear();
    pointerPressed_ = pointerReleased_ = false;
    typed_.clear();
    wheel_ = 0;
    fingers_.clear();
    focusLost_ = false;
}

void Input::hold(KeyId k) {
    // The insert succeeds only for a key not yet held, so key repeat or a second source adds no
    // new press.
    if (held_.insert(k).second) {
        pressed_.insert(k);
        pressedOrder_.push_back(k);
    }
}

void Input::letGo(KeyId k) {
    if (held_.erase(k)) released_.insert(k);
}

bool Input::heldByPad(KeyId k) const {
    for (const PadSource& s : pads_)
        if (s.key == k) return true;
    return false;
}

void Input::keyDown(KeyId k) {
    device_ = InputDevice::keyboard;
    keyboard_.insert(k);
    hold(k);
}

void Input::keyUp(KeyId k) {
    keyboard_.erase(k);
    // With space held on the keyboard and by a pad's A button, releasing one leaves it held; the
    // release is recorded when the last source lets go.
    if (!heldByPad(k)) letGo(k);
}

// Only a press switches device_; letting go, or a pad being removed, does not.
void Input::padKey(int pad, KeyId k, bool down) {
    if (down) {
        device_ = InputDevice::gamepad;
        pads_.insert({pad, k});
        hold(k);
        return;
    }
    pads_.erase({pad, k});
    if (!keyboard_.count(k) && !heldByPad(k)) letGo(k);
}

void Input::padButton(int pad, PadButton button, bool down) {
    Key k = Key::space;
    switch (button) {
        case PadButton::a:
            k = Key::space;
            break;
        case PadButton::b:
            k = Key::escape;
            break;
        case PadButton::start:
            k = Key::padStart;
            break;
        case PadButton::dpadUp:
            k = Key::up;
            break;
        case PadButton::dpadDown:
            k = Key::down;
            break;
        case PadButton::dpadLeft:
            k = Key::left;
            break;
        case PadButton::dpadRight:
            k = Key::right;
            break;
        // X, Y and Back have nothing to do in this game yet.
        case PadButton::x:
        case PadButton::y:
        case PadButton::back:
            // Returns before padKey, so these buttons do not change device_ either.
            return;
    }
    padKey(pad, {k, 0}, down);
}

void Input::padStick(int pad, Vec2 axes) {
    // The gap between the limits stops a stick resting near one of them from flickering: 0.6
    // presses, 0.4 keeps holding, 0.3 lets go.
    constexpr float press = 0.5f, letGoBelow = 0.33f;
    // The stick is a second source besides the d-pad on the same pad: it is told apart by a
    // negative pad number, so letting the stick go never lets go of a d-pad press.
    const int stick = -1 - pad;
    auto axis = [&](float v, Key negative, Key positive) {
        // Each axis is tested as two opposite directions; at -0.8 the negative key sees 0.8 and
        // the positive key sees -0.8.
        for (auto [key, along] : {std::pair{negative, -v}, std::pair{positive, v}}) {
            const bool held = pads_.count({stick, {key, 0}}) > 0;
            if (!held && along > press)
                padKey(stick, {key, 0}, true);
            else if (held && along < letGoBelow)
                padKey(stick, {key, 0}, false);
        }
    };
    axis(axes.x, Key::left, Key::right);
    axis(axes.y, Key::up, Key::down);
}

void Input::padRemoved(int pad) {
    std::vector<PadSource> gone;
    // Collected first because padKey erases from pads_, which must not happen while looping over
    // it. Pad 0 matches sources 0 and -1, its buttons and its stick.
    for (const PadSource& s : pads_)
        if (s.pad == pad || s.pad == -1 - pad) gone.push_back(s);
    for (const PadSource& s : gone) padKey(s.pad, s.key, false);
}

void Input::focusLost() { focusLost_ = true; }

void Input::pointerMove(Vec2 p) { pointer_ = p; }

void Input::pointerDown(Vec2 p) {
    device_ = InputDevice::pointer;
    pointer_ = p;
    // A press and a release within one frame set both flags, so a quick click is not lost.
    if (!pointerHeld_) pointerPressed_ = true;
    pointerHeld_ = true;
}

void Input::pointerUp(Vec2 p) {
    pointer_ = p;
    if (pointerHeld_) pointerReleased_ = true;
    pointerHeld_ = false;
}

void Input::textTyped(const std::string& utf8) { typed_ += utf8; }

void Input::wheel(float notches) { wheel_ += notches; }

void Input::otherFingerDown(int id, Vec2 p) {
    // A repeated down for the same id, or an up without a down, adds no event.
    if (fingersHeld_.insert(id).second) fingers_.push_back({id, true, p});
}

void Input::otherFingerUp(int id, Vec2 p) {
    if (fingersHeld_.erase(id)) fingers_.push_back({id, false, p});
}

// Resets everything, held keys included, without recording any releases.
void Input::clear() { *this = Input{}; }

Input& input() {
    static Input i;
    return i;
}

}  // namespace engine
