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
//
// Keys: left right up down space escape return backspace tab delete home end, single letters,
// and the number keys 0 to 9.
// Pointer positions are UI pixels of the 1280x720 screen. An event at time t reaches the first
// frame whose run time is at least t; the run time goes on across scene loads.
#include <deque>
#include <stdexcept>
#include <string>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

struct InputScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct InputEvent {
    enum class Kind { keyDown, keyUp, pointerDown, pointerMove, pointerUp, text };
    double time = 0;
    Kind kind = Kind::keyDown;
    KeyId key;
    Vec2 point;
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

    // Hands every event due by `time` to `input`, in order.
    void feed(Input& input, double time);

    // Events still to come.
    std::size_t pending() const { return events_.size(); }
    // The time of the latest event ever added (fed or not), 0 for none.
    double lastTime() const { return lastTime_; }

private:
    std::deque<InputEvent> events_;
    double lastTime_ = 0;
};

}  // namespace engine
