#pragma once
// `bilgiyolu --check-content [DIR] [--assets BUILT] [--report]`: checks a content folder (DIR
// defaults to the game's own) and prints one line per finding, naming the file, and in it the
// question and field or the chapter and map object; any finding makes the exit status 2.
// - the question banks in DIR/questions (see game/banks/bank_check.h), with `--assets BUILT`
//   (the build's assets folder) also the emoji pictures and read-aloud clips the build made;
// - the level scene DIR/scenes/level.json with its chapter maps, loaded as the game loads it,
//   and every chapter's balloon (see map_check.h).
// Warnings (lines starting "warning: ") are printed too and leave the status alone. With --report
// it also prints each level's balance as two tables: the kinds, the buttons of the right
// multiple-choice answers and the pictures used; the grades, the subjects and the mean words of a
// question.
#include <string>
#include <vector>

// `args` are those after --check-content. Returns the exit status.
int checkContentCommand(const std::vector<std::string>& args);
