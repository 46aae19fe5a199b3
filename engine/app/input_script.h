#pragma once
// Scripted input for headless runs and tests: what a player's keyboard, mouse and typing would
// have done, with the time of the run (see Engine::runClock) at which each event happens.
//
//   # seconds  event
//   0.5 key right down
//   1.2 key right up
//   2   pointer 640 360 down
//   2.1 pointer 640 360 up
//   3   text Çağrı
//   4   pad a down             a game pad's button: a b x y back start up down left right
//   4.5 pad stick 1 0          its left stick, each axis from -1 to 1 (y down)
//   5   focus lost             the window lost the keyboard focus
//
// Keys: left right up down space escape return backspace tab delete home end f11, single
// letters, and the number keys 0 to 9. Pad events come from pad 0, plugged in from the start.
// Pointer positions are UI pixels of the 1280x720 screen. An event at time t reaches the first
// frame whose run time is at least t; the run time goes on across scene loads.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct InputEvent {
    enum class Kind { keyDown, keyUp, pointerDown, pointerMove, pointerUp, text, padDown, padUp, padStick, focusLost };
    double time = 0;
    Kind kind = Kind::keyDown;
    KeyId key;
    Vec2 point;  // a pointer's position, or the stick's axes
    PadButton button = PadButton::a;
    std::string text;
};

class InputScript {
public:
    // Throws InputScriptError naming `fileName` and the line.
    static InputScript parse(const std::string& text, const std::string& fileName);

    // Keeps the events in time order; events of equal time stay in the order they came.
    void add(InputEvent event);
    // Adds every event of `other`, `offset` seconds later.
    void merge(const InputScript& other, double offset);

    // Hands every event due by `time` to `input`, in order; pad events to `padSink` when set.
    void feed(Input& input, double time);
    std::function<void(const InputEvent&)> padSink;

    // Events still to come.
    std::size_t pending() const { return events_.size(); }
    // The time of the latest event ever added (fed or not), 0 for none.
    double lastTime() const { return lastTime_; }

private:
    std::deque<InputEvent> events_;
    double lastTime_ = 0;
};

}  // namespace engine
