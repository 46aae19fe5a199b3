#pragma once
// The page's key, mouse, wheel and touch events, queued as the browser hands them over and put
// into the engine's Input at the start of a frame, as SDL's event queue is on the desktop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

// The engine's key for a DOM KeyboardEvent.key ("ArrowLeft", " ", "a", "A", ...).
std::optional<KeyId> keyForDomKey(const std::string& key);

struct WebEvent {
    enum Kind { keyDown, keyUp, typed, pointerDown, pointerMove, pointerUp, wheel } kind = keyDown;
    KeyId key;
    std::string text;
    Vec2 at;          // UI pixels
    float notches = 0;
};

// Touches become the one pointer the UI knows, as on the desktop: the first finger down drives it
// until it lifts; others are ignored meanwhile.
class WebEventQueue {
public:
    void push(WebEvent e) { events_.push_back(std::move(e)); }
    void fingerDown(long finger, Vec2 at);
    void fingerMove(long finger, Vec2 at);
    void fingerUp(long finger, Vec2 at);
    // Feeds the queued events into `input` in the order they came, and empties the queue.
    void apply(Input& input);
    std::size_t size() const { return events_.size(); }

private:
    std::vector<WebEvent> events_;
    std::optional<long> finger_;
};

}  // namespace engine
