/*
 * Turns each SDL event into calls on the engine's Input. Control enters through apply, which
 * handles keys, text, mouse and window events itself and passes controller events to padEvent and
 * touches to fingerEvent. Between events the mapper remembers the open controllers with their last
 * stick position, and which fingers are down and in what role. Those records pair a later event
 * with an earlier one, so events have to be applied in the order SDL delivers them.
 */
#include "engine/backend/sdl_events.h"

#include "engine/backend/letterbox.h"

namespace engine {

// Press and release both go through this lookup, so a key that maps to something is let go under
// the same KeyId it was pressed with. Keys without a counterpart give nothing, and apply drops
// them.
std::optional<KeyId> keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyId{Key::left};
        case SDLK_RIGHT:
            return KeyId{Key::right};
        case SDLK_UP:
            return KeyId{Key::up};
        case SDLK_DOWN:
            return KeyId{Key::down};
        case SDLK_SPACE:
            return KeyId{Key::space};
        case SDLK_ESCAPE:
            return KeyId{Key::escape};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyId{Key::enter};
        case SDLK_BACKSPACE:
            return KeyId{Key::backspace};
        case SDLK_DELETE:
            return KeyId{Key::del};
        case SDLK_HOME:
            return KeyId{Key::home};
        case SDLK_END:
            return KeyId{Key::end};
        case SDLK_TAB:
            return KeyId{Key::tab};
        case SDLK_F11:
            return KeyId{Key::f11};
        default:
            break;
    }
    // SDL's letter keycodes are the lowercase ASCII codes in a row, whether or not Shift is held:
    // SDLK_c is SDLK_a + 2 and gives 'c'.
    if (key >= SDLK_a && key <= SDLK_z) return KeyId{Key::letter, static_cast<char>('a' + (key - SDLK_a))};
    if (key >= SDLK_0 && key <= SDLK_9) return KeyId{digitKey(key - SDLK_0)};
    // SDL numbers the keypad 1 to 9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyId{digitKey(1 + static_cast<int>(key - SDLK_KP_1))};
    // Zero follows nine on SDL's keypad, so the sum above would make it 10, which is no digit; it
    // needs its own line.
    if (key == SDLK_KP_0) return KeyId{Key::digit0};
    return std::nullopt;
}

// Buttons with no counterpart here, such as the shoulder buttons, give nothing and never reach the
// Input.
std::optional<PadButton> padButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::a;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::b;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::x;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::dpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::dpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::dpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::dpadRight;
        default:
            return std::nullopt;
    }
}

SdlEventMapper::~SdlEventMapper() { closePads(); }

// Also run by the destructor. Clearing the map means a second call finds no handle to close twice.
void SdlEventMapper::closePads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

void SdlEventMapper::padEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, good only for opening; the other
            // controller events carry the instance id, which is what pads_ is keyed by.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) break;
            // Opening a pad that is already open returns the same controller with its reference
            // count raised, so closing the duplicate below gives back only the extra reference.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            // SDL announces a pad once at the start and may again on a re-scan: keep one handle.
            if (pads_.count(id))
                SDL_GameControllerClose(c);
            else
                pads_[id].controller = c;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) break;
            SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            // Whatever it held is let go: a walk must not go on with the pad on the floor.
            input.padRemoved(e.cdevice.which);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = padButtonFor(e.cbutton.button))
                input.padButton(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL reports one axis per event while the Input takes both, so the other one comes
            // from the stored stick: x at 0.5 followed by y at 1 sends (0.5, 1).
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) break;
            // Full right or down, 32767, becomes 1; the other extreme, -32768, lands a hair beyond
            // -1.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                it->second.stick.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                it->second.stick.y = v;
            else
                break;
            // Reached only for the left stick; the right stick and the triggers have left the
            // switch by now.
            input.padStick(e.caxis.which, it->second.stick);
            break;
        }
        default:
            break;
    }
}

// A finger is either the pointer or one of the others, never both. Example: A goes down and is the
// pointer, B goes down as other finger 1, A lifts, C goes down and is the new pointer, while B is
// still 1.
void SdlEventMapper::fingerEvent(const SDL_TouchFingerEvent& e, Input& input, Vec2 at) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse click dressed as a touch
    const FingerKey key{e.touchId, e.fingerId};
    if (e.type == SDL_FINGERDOWN) {
        // A second press of a finger already held must not press again or take a new id.
        if (finger_ == key || others_.count(key)) return;
        if (!finger_) {
            finger_ = key;
            input.pointerDown(at);
            return;
        }
        // Ids only count up and are not handed out again after a lift.
        const int id = nextOther_++;
        others_[key] = id;
        input.otherFingerDown(id, at);
        return;
    }
    if (e.type == SDL_FINGERMOTION) {
        // Other fingers only press and lift: the UI follows no drag of theirs.
        if (finger_ == key) input.pointerMove(at);
        return;
    }
    // Only lifts get this far. A finger found in neither record is ignored.
    if (auto it = others_.find(key); it != others_.end()) {
        input.otherFingerUp(it->second, at);
        others_.erase(it);
        return;
    }
    if (finger_ != key) return;
    // The pointer role is now free for the next finger that goes down; fingers already held are
    // not promoted.
    finger_.reset();
    input.pointerUp(at);
}

bool SdlEventMapper::apply(const SDL_Event& e, Input& input, SDL_Window* window) {
    // The size is asked for at each touch because the window can be resized. Without a window it
    // stays 0 by 0.
    auto fingerAt = [&](float x, float y) {
        int w = 0, h = 0;
        if (window) SDL_GetWindowSize(window, &w, &h);
        return windowFractionToScreen({x, y}, w, h);
    };
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusLost();
            return e.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            padEvent(e, input);
            break;
        case SDL_KEYDOWN:
            // Held keys repeat in SDL; the game asks "held" and "pressed this frame" instead.
            if (e.key.repeat) break;
            if (auto k = keyFor(e.key.keysym.sym)) input.keyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = keyFor(e.key.keysym.sym)) input.keyUp(*k);
            break;
        // Typed text arrives apart from key presses, as UTF-8, so a letter key can cause both a
        // keyDown and a textTyped.
        case SDL_TEXTINPUT:
            input.textTyped(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The Input has a single pointer, so only the left button presses it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pointerDown(p);
            else
                input.pointerUp(p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Natural scrolling reports the other way round; the game wants the turn as seen.
            float y = e.wheel.preciseY;
            // preciseY keeps fractions of a notch, as trackpads send them. A flipped -0.5 is
            // passed on as 0.5.
            input.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            fingerEvent(e.tfinger, input, fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
    return false;
}

}  // namespace engine
