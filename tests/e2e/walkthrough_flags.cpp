/*
 * Turns the first line of a walkthrough file into flags and builds the program's argument list
 * around them. walkthroughCommand takes its flags from walkthroughFlags, so a file that is missing
 * or has no flag line adds none, without an error.
 */
#include "walkthrough_flags.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::vector<std::string> walkthroughFlags(const std::string& file, const std::map<std::string, std::string>& replace) {
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> flags;
    if (first.rfind("# --", 0) != 0) return flags;
    // Only the '#' is cut off, so the flags keep their dashes.
    std::istringstream words(first.substr(1));
    for (std::string w; words >> w;) flags.push_back(w);
    for (std::size_t i = 0; i + 1 < flags.size(); ++i) {
        // A --set is looked up by its key: with level mapped to 3, "--set level=1" becomes "--set
        // level=3". An entry that matches no flag is ignored, not added.
        auto r = replace.find(flags[i] == "--set" ? flags[i + 1].substr(0, flags[i + 1].find('=')) : flags[i]);
        if (r == replace.end()) continue;
        flags[i + 1] = flags[i] == "--set" ? r->first + "=" + r->second : r->second;
    }
    return flags;
}

std::vector<std::string> walkthroughCommand(const std::string& file, const std::string& folder,
                                            const std::vector<std::string>& extra,
                                            const std::map<std::string, std::string>& replace) {
    std::vector<std::string> args{"--headless"};
    for (auto& f : walkthroughFlags(file, replace)) args.push_back(f);
    for (auto& f : {std::string("--input"), file, std::string("--trace"), folder + "/trace.jsonl",
                    std::string("--watch"), std::string("Player"), std::string("--data-dir"), folder + "/data"})
        args.push_back(f);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

}  // namespace e2e
