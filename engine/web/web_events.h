#pragma once
// The page's key, mouse, wheel and touch events, queued as the browser hands them over and put
// into the engine's Input at the start of a frame, as SDL's event queue is on the desktop.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

// The engine's key for a DOM KeyboardEvent.key ("ArrowLeft", " ", "a", "A", ...).
std::optional<KeyId> keyForDomKey(const std::string& key);

struct WebEvent {
    enum Kind { keyDown, keyUp, typed, pointerDown, pointerMove, pointerUp, wheel, otherDown, otherUp } kind = keyDown;
    KeyId key;
    int finger = 0;  // otherDown, otherUp
    std::string text;
    Vec2 at;  // UI pixels
    float notches = 0;
};

// Touches: the first finger down drives the pointer until it lifts, as on the desktop; fingers
// put down meanwhile are the UI's other fingers, each pressing on its own until it lifts (a
// finger that was "other" stays so, even after the first one lifted).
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
    std::set<long> others_;
};

}  // namespace engine
