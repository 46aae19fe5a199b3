#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/settings_store.h"

namespace engine {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;
    std::optional<float> frameTime;
    std::string screenshot;
    int scene = 0;
    std::string sceneFile;
    std::string dataDir;
    std::string server;
    bool touch = false;
    // Headless: the script's pad events press SDL's virtual game pad.
    bool virtualPad = false;
    std::optional<std::uint64_t> seed;
    // Empty: <data dir>/bilgiyolu.log; "-": standard error.
    std::string logFile;
    bool verbose = false;
    std::string inputFile;
    std::string traceFile;
    std::vector<std::string> watch;
    // --set KEY=VALUE, in the order given: saved values put in place before the first scene.
    std::vector<std::pair<std::string, SettingValue>> presets;
};

// `args` without the program name; "--flag value" and "--flag=value" both work. Throws
// UsageError for an unknown flag, a missing or bad value, flags that do not go together, a
// scene number the game does not have (see setSceneTable), an --input that is a folder or a
// --data-dir that is a file.
AppOptions parseAppOptions(const std::vector<std::string>& args);

// Writes the --set values into `store` (a whole number as an integer, anything else as text).
void applyPresets(const AppOptions& options, SettingsStore& store);

// The log file of a run: --log's, or bilgiyolu.log in `dataDir`; empty for standard error only.
std::string logFilePath(const AppOptions& options, const std::string& dataDir);

std::string usageText();

}  // namespace engine
