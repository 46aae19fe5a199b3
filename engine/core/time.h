#pragma once
// Time as the engine hands it out: read once per frame, never from the clock by game code, so a
// headless run with a fixed frame time is exactly reproducible.
#include <cstdint>

namespace engine {

// Seconds between the previous frame and this one.
float frameTime();
// Seconds of game time since the program started (sum of all frame times).
double gameTime();
// Number of the current frame, from 0 (also 0 while the first scene loads).
std::int64_t frameCount();
// Same, but -1 before the first frame: the scheduler needs to tell loading from frame 0.
std::int64_t frameIndex();

// The fixed physics step.
inline constexpr float fixedStep = 0.02f;

// Driven by the frame loop only.
void beginFrameTime(float dt);
void resetTime();

}  // namespace engine
