#pragma once
// SDL events into the engine's Input (private to the backend).
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/input.h"

namespace engine {

std::optional<KeyId> keyFor(SDL_Keycode key);

// Feeds one event into `input`. Only the first finger down acts as the pointer: the UI has one.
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
    void padEvent(const SDL_Event& e, Input& input);

    std::optional<SDL_FingerID> finger_;
    std::map<SDL_JoystickID, Pad> pads_;
};

std::optional<PadButton> padButtonFor(Uint8 sdlButton);

}  // namespace engine
