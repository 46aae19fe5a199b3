#pragma once
// Time as the engine hands it out: read once per frame, never from the clock by game code, so a
// headless run with a fixed frame time is exactly reproducible.
//
// Every scene has a clock of its own that starts at its load (Scene::clock()); the functions
// below read the clock of the scene that runs, so a level reached from the menu starts at time 0
// and frame 0 exactly like one loaded directly. The frame driver keeps a run clock of its own for
// what spans scenes (scripted input, the trace).
#include <cstdint>

namespace engine {

class FrameClock {
public:
    // Starts the next frame, `dt` seconds after the previous one.
    void advance(float dt) {
        dt_ = dt;
        now_ += dt;
        ++frame_;
    }
    float frameTime() const { return dt_; }
    // The sum of all frame times so far: the end of the current frame.
    double time() const { return now_; }
    // From 0; -1 before the first frame (the scheduler tells loading from frame 0 by it).
    std::int64_t frameIndex() const { return frame_; }

private:
    float dt_ = 0;
    double now_ = 0;
    std::int64_t frame_ = -1;
};

// Seconds between the previous frame and this one.
float frameTime();
// Seconds of game time since the running scene was loaded (sum of its frame times).
double gameTime();
// Number of the running scene's current frame, from 0 (also 0 while it loads).
std::int64_t frameCount();
// Same, but -1 before the first frame: the scheduler needs to tell loading from frame 0.
std::int64_t frameIndex();

// The fixed physics step.
inline constexpr float fixedStep = 0.02f;

// The clock the functions above read. Scenes hand theirs in when they are made and at the start
// of each of their frames; `clock` is taken back by releaseClock, and with none in use a spare
// clock that stays at its start is read.
void useClock(FrameClock* clock);
void releaseClock(const FrameClock* clock);
// Puts the clock in use back to its start (a new run, a test).
void resetTime();

}  // namespace engine
