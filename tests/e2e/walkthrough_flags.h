#pragma once
// The walkthroughs in content/walkthroughs/ name the flags to play them with on their first line:
// "# --scene 1 --seed 7 --set level=1".
#include <map>
#include <string>
#include <vector>

namespace e2e {

inline const std::string walkthroughs = std::string(BILGIYOLU_SOURCE_DIR) + "/content/walkthroughs/";

// Those flags, with `replace` put over the same ones (a flag's name, or a --set key, to its new
// value). Empty when the first line names none.
std::vector<std::string> walkthroughFlags(const std::string& file,
                                          const std::map<std::string, std::string>& replace = {});

// The game's command line to play that walkthrough headless: its own flags, its input, a trace
// to folder/trace.jsonl with the player watched, folder/data as the data folder, then `extra`.
std::vector<std::string> walkthroughCommand(const std::string& file, const std::string& folder,
                                            const std::vector<std::string>& extra = {},
                                            const std::map<std::string, std::string>& replace = {});

}  // namespace e2e
