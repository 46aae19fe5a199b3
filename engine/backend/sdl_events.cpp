#include "engine/backend/sdl_events.h"

#include "engine/backend/letterbox.h"

namespace engine {

std::optional<KeyId> keyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return KeyId{Key::left};
        case SDLK_RIGHT: return KeyId{Key::right};
        case SDLK_UP: return KeyId{Key::up};
        case SDLK_DOWN: return KeyId{Key::down};
        case SDLK_SPACE: return KeyId{Key::space};
        case SDLK_ESCAPE: return KeyId{Key::escape};
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyId{Key::enter};
        case SDLK_BACKSPACE: return KeyId{Key::backspace};
        case SDLK_DELETE: return KeyId{Key::del};
        case SDLK_HOME: return KeyId{Key::home};
        case SDLK_END: return KeyId{Key::end};
        case SDLK_TAB: return KeyId{Key::tab};
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return KeyId{Key::letter, static_cast<char>('a' + (key - SDLK_a))};
    if (key >= SDLK_0 && key <= SDLK_9) return KeyId{digitKey(key - SDLK_0)};
    // SDL numbers the keypad 1 to 9, then 0.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyId{digitKey(1 + static_cast<int>(key - SDLK_KP_1))};
    if (key == SDLK_KP_0) return KeyId{Key::digit0};
    return std::nullopt;
}

bool SdlEventMapper::apply(const SDL_Event& e, Input& input, SDL_Window* window) {
    auto fingerAt = [&](float x, float y) {
        int w = 0, h = 0;
        if (window) SDL_GetWindowSize(window, &w, &h);
        return windowFractionToScreen({x, y}, w, h);
    };
    switch (e.type) {
        case SDL_QUIT: return true;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            // Held keys repeat in SDL; the game asks "held" and "pressed this frame" instead.
            if (e.key.repeat) break;
            if (auto k = keyFor(e.key.keysym.sym)) input.keyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = keyFor(e.key.keysym.sym)) input.keyUp(*k);
            break;
        case SDL_TEXTINPUT: input.textTyped(e.text.text); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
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
            input.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            break;
        }
        case SDL_FINGERDOWN:
            if (finger_) break;
            finger_ = e.tfinger.fingerId;
            input.pointerDown(fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger_ == e.tfinger.fingerId) input.pointerMove(fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            input.pointerUp(fingerAt(e.tfinger.x, e.tfinger.y));
            break;
        default: break;
    }
    return false;
}

}  // namespace engine
