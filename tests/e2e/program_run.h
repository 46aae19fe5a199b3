#pragma once
// Runs the real game program as a child process and collects what it left behind.
#include <string>
#include <vector>

namespace e2e {

struct ProgramResult {
    int status = -1;  // the exit status; 128 + the signal's number when one ended it
    std::string out;
    std::string err;
};

// Runs `bilgiyolu args...` in `workDir` (the source tree by default, so "content/scenes/..."
// paths work as a designer would type them) and waits for it to end.
ProgramResult runGame(const std::vector<std::string>& args, const std::string& workDir = BILGIYOLU_SOURCE_DIR);

}  // namespace e2e
