#pragma once
// The page's key, mouse, wheel and touch events, queued as the browser hands them over and put
// into the engine's Input at the start of a frame, as SDL's event queue is on the desktop; with
// them what was typed into the page's text box (a phone's keyboard), the page being hidden, and
// the game pads the browser shows.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

// The engine's key for a DOM KeyboardEvent.key ("ArrowLeft", " ", "a", "A", ...).
std::optional<KeyId> keyForDomKey(const std::string& key);

struct WebEvent {
    enum Kind {
        keyDown,
        keyUp,
        typed,
        pointerDown,
        pointerMove,
        pointerUp,
        wheel,
        otherDown,
        otherUp,
        hidden
    } kind = keyDown;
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
    void push(WebEvent e);
    // The page was hidden: the keys held let go (their releases go to whatever the player
    // turned to), and the game hears of it as of a lost focus.
    void pageHidden();
    void fingerDown(long finger, Vec2 at);
    void fingerMove(long finger, Vec2 at);
    // True when the finger was the pointer's: its lift is a tap's release.
    bool fingerUp(long finger, Vec2 at);
    // The page's text box for a phone's keyboard went from `before` to `after` (a letter typed,
    // a word the keyboard put in, letters taken away): backspaces for what went, the rest typed.
    void textChanged(const std::string& before, const std::string& after);
    // Feeds the queued events into `input` in the order they came. Within a frame the UI takes
    // the typed text before the keys, so typing and backspacing are never fed in one frame: the
    // first event that would mix them waits, with all after it, for the next frame.
    void apply(Input& input);
    // Typing or backspacing still waits for a frame.
    bool textWaiting() const;
    std::size_t size() const { return events_.size(); }

private:
    std::vector<WebEvent> events_;
    std::optional<long> finger_;
    std::set<long> others_;
    std::set<KeyId> keysDown_;
};

// A game pad as the browser's Gamepad API shows it in one frame, buttons and axes numbered by
// the standard mapping (0 A, 1 B, 2 X, 3 Y, 8 Back, 9 Start, 12 to 15 the d-pad; axes 0 and 1
// the left stick, y down).
struct WebPadSample {
    int index = 0;
    bool standard = true;  // false: the browser knows no layout for it, and its buttons mean nothing sure
    std::array<bool, 16> buttons{};
    Vec2 stick;
};

// The pads read each frame into the engine's pads, as SDL's game controller events feed them on
// the desktop: a button that changed is pressed or let go, a stick that moved is told, and a pad
// that is gone (or has no standard layout) lets go of all it held.
class WebPads {
public:
    void update(const std::vector<WebPadSample>& pads, Input& input);
    int open() const { return static_cast<int>(pads_.size()); }

private:
    struct Held {
        std::array<bool, 16> buttons{};
        Vec2 stick;
    };
    std::map<int, Held> pads_;
};

}  // namespace engine
