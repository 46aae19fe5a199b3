#pragma once
// Keeps a window's frames from coming faster than the display can show them. Without vsync (some
// drivers, software drawing) the loop would otherwise run flat out and drain a laptop's or a
// tablet's battery for frames nobody sees; with vsync the display already holds each frame back
// and the pacer rarely has anything to add.
//
// Frames are held to a schedule, not to a minimum length each: a sleep that overshoots is taken
// out of the next frame's wait, so the rate stays at the display's and never drops below it.
namespace engine {

class FramePacer {
public:
    // How long to sleep at the end of a frame, at `now` seconds on a steady clock, so that frames
    // come at most `rate` a second (60 when not above 0). A run that fell more than a frame
    // behind starts a new schedule instead of rushing to catch up.
    double delay(double now, double rate);

private:
    double next_ = -1;
};

}  // namespace engine
