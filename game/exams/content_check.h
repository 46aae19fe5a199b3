#pragma once
// `bilgiyolu --check-content [DIR]`: checks every question bank in DIR/questions (DIR defaults
// to the game's own content folder) and prints one line per finding, naming the file, the
// question and the field. A level without a bank yet is a warning; any other finding makes the
// exit status 2.
#include <string>
#include <vector>

struct ContentCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    int banks = 0;
    int questions = 0;
};

ContentCheck checkContent(const std::string& contentDir);

// The command: `args` are those after --check-content. Returns the exit status.
int checkContentCommand(const std::vector<std::string>& args);
