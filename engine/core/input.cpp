#include "engine/core/input.h"

namespace engine {

void Input::beginFrame() {
    pressed_.clear();
    released_.clear();
    pressedOrder_.clear();
    pointerPressed_ = pointerReleased_ = false;
    typed_.clear();
    wheel_ = 0;
    fingers_.clear();
}

void Input::keyDown(KeyId k) {
    if (held_.insert(k).second) {
        pressed_.insert(k);
        pressedOrder_.push_back(k);
    }
}

void Input::keyUp(KeyId k) {
    if (held_.erase(k)) released_.insert(k);
}

void Input::pointerMove(Vec2 p) { pointer_ = p; }

void Input::pointerDown(Vec2 p) {
    pointer_ = p;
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
    if (fingersHeld_.insert(id).second) fingers_.push_back({id, true, p});
}

void Input::otherFingerUp(int id, Vec2 p) {
    if (fingersHeld_.erase(id)) fingers_.push_back({id, false, p});
}

void Input::clear() { *this = Input{}; }

Input& input() {
    static Input i;
    return i;
}

}  // namespace engine
