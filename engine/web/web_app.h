#pragma once
// The program in a page: the browser calls the frame driver once per animation frame. The
// page's address may carry ?scene=N, ?touch=1 and ?seed=N, as the desktop takes flags.
//
// With ?step=fixed it is the page's test mode (engine/web/page_query.h): the whole query is the
// desktop's flags, every frame lasts 1/60 s, the trace is written in the page's file system, and
// the frames run only as far as a driver asks, so a browser test plays an input script as
// exactly as a headless desktop run:
//
//   await Module.bilgiyoluRunTo(n);   // frame n has run; the page waits
//   ... real key or touch events ...  // all of them reach frame n + 1
//   Module.bilgiyoluTrace();          // the trace so far (the desktop's --trace format)
//
// &draw=held besides draws only the frames it holds at: in a browser that draws in software,
// drawing is most of a frame's time, and a long walkthrough then runs many times faster.
namespace engine {

// Starts the game and returns; the frames go on after main() has returned.
int runWebApp();

}  // namespace engine
