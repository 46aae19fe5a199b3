#pragma once
// The program `bilgiyolu`: reads its flags (see usageText() or --help), runs the engine and
// returns the exit status: 0 done, 2 bad flags or bad content, 1 anything else.
namespace engine {

int runApp(int argc, char** argv);

}  // namespace engine
