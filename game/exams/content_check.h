#pragma once
// `bilgiyolu --check-content [DIR]`: checks every question bank in DIR/questions (DIR defaults
// to the game's own content folder) and prints one line per finding, naming the file, the
// question and the field. A level without a bank yet is a warning; any other finding makes the
// exit status 2. With `--assets BUILT` (the build's assets folder) it also finds every emoji
// picture and read-aloud clip of the banks that the build has not made.
#include <string>
#include <vector>

struct ContentCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    int banks = 0;
    int questions = 0;
};

// `builtAssets` empty: the pictures and clips made at build time are not looked for.
ContentCheck checkContent(const std::string& contentDir, const std::string& builtAssets = "");

// The command: `args` are those after --check-content. Returns the exit status.
int checkContentCommand(const std::vector<std::string>& args);
