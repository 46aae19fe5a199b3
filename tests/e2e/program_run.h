#pragma once
// Runs the real game program as a child process and collects what it left behind.
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProgramResult {
    int status = -1;  // the exit status; 128 + the signal's number when one ended it
    std::string out;
    std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `bilgiyolu args...` in `workDir` (the source tree by default, so "content/scenes/..."
// paths work as a designer would type them) with `env` set on top of the test's environment,
// and waits for it to end. The variables named in `removed` are not passed on.
ProgramResult runGame(const std::vector<std::string>& args, const std::string& workDir = BILGIYOLU_SOURCE_DIR,
                      const Environment& env = {}, const std::vector<std::string>& removed = {});

}  // namespace e2e
