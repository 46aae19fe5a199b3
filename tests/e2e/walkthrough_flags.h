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
std::vector<std::string> walkthroughFlags(const std::string& file, const std::map<std::string, std::string>& replace = {});

}  // namespace e2e
