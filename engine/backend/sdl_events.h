#pragma once
// SDL events into the engine's Input (private to the backend).
#include <SDL.h>

#include <optional>

#include "engine/core/input.h"

namespace engine {

std::optional<KeyId> keyFor(SDL_Keycode key);

// Feeds one event into `input`. Only the first finger down acts as the pointer: the UI has one.
// SDL maps mouse positions to the logical screen itself; finger positions come as fractions of
// the window and are mapped here.
// Returns true when the event asks the program to quit.
class SdlEventMapper {
public:
    bool apply(const SDL_Event& e, Input& input, SDL_Window* window);

private:
    std::optional<SDL_FingerID> finger_;
};

}  // namespace engine
