#pragma once
// The program in a page: the browser calls the frame driver once per animation frame. The
// page's address may carry ?scene=N, ?touch=1 and ?seed=N, as the desktop takes flags.
namespace engine {

// Starts the game and returns; the frames go on after main() has returned.
int runWebApp();

}  // namespace engine
