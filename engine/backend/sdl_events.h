#pragma once
// SDL events into the engine's Input (private to the backend).
#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "engine/core/input.h"

namespace engine {

std::optional<KeyId> keyFor(SDL_Keycode key);

// Feeds one event into `input`. The first finger down acts as the pointer until it lifts; fingers
// put down meanwhile are the Input's other fingers, each pressing on its own until it lifts (one
// that was "other" stays so after the first lifted), so one finger holds walk while another taps
// jump. Mouse clicks SDL makes of touches, and touches it makes of mouse clicks, are left out:
// the finger itself already counted.
// SDL maps mouse positions to the logical screen itself; finger positions come as fractions of
// the window and are mapped here.
// Game controllers are opened as SDL announces them (those plugged in at the start too) and
// closed when they go; each reaches the Input as its own pad, by SDL's instance id.
// Returns true when the event asks the program to quit.
class SdlEventMapper {
public:
    SdlEventMapper() = default;
    ~SdlEventMapper();
    SdlEventMapper(const SdlEventMapper&) = delete;
    SdlEventMapper& operator=(const SdlEventMapper&) = delete;

    bool apply(const SDL_Event& e, Input& input, SDL_Window* window);
    int padsOpen() const { return static_cast<int>(pads_.size()); }
    void closePads();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        Vec2 stick;
    };
    // A finger is known by its touch device and SDL's id for it on that device.
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    void padEvent(const SDL_Event& e, Input& input);
    void fingerEvent(const SDL_TouchFingerEvent& e, Input& input, Vec2 at);

    std::optional<FingerKey> finger_;
    std::map<FingerKey, int> others_;  // the Input's finger id of each other finger held
    int nextOther_ = 1;
    std::map<SDL_JoystickID, Pad> pads_;
};

std::optional<PadButton> padButtonFor(Uint8 sdlButton);

}  // namespace engine
