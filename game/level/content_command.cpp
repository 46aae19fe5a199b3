#include "game/level/content_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/core/paths.h"
#include "game/banks/bank_check.h"
#include "game/level/map_check.h"

namespace fs = std::filesystem;

namespace {
constexpr int statusBadContent = 2;
constexpr int banksStations = 16;  // in the shipped level scene
}  // namespace

int checkContentCommand(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::string builtAssets;
    if (auto at = std::find(args.begin(), args.end(), "--assets"); at != args.end()) {
        if (at + 1 == args.end()) {
            std::cerr << "bilgiyolu: --check-content: --assets needs the build's assets folder\n";
            return statusBadContent;
        }
        builtAssets = *(at + 1);
        args.erase(at, at + 2);
        std::error_code ec;
        if (!fs::is_directory(builtAssets, ec)) {
            std::cerr << "bilgiyolu: --check-content: --assets " << builtAssets << " is not a folder\n";
            return statusBadContent;
        }
    }
    const auto reportAt = std::find(args.begin(), args.end(), "--report");
    const bool report = reportAt != args.end();
    if (report) args.erase(reportAt);
    if (args.size() > 1) {
        std::cerr << "bilgiyolu: --check-content takes at most one folder, found " << args.size() << " arguments\n";
        return statusBadContent;
    }
    std::string dir = args.empty() ? engine::assetRoots().front() : args.front();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "bilgiyolu: --check-content: " << dir << " is not a folder\n";
        return statusBadContent;
    }
    // What the checked folder names (pictures, prefabs, maps) is looked up there first.
    engine::assetRoots().front() = dir;
    // Each station asks one question; while the level scene is not there to count them, the
    // banks hold the count the shipped scene has. A scene the game would refuse has a finding of
    // its own, and its stations are not known.
    const LevelMapCheck maps = checkLevelMaps(dir);
    int stations = maps.loaded && maps.stations > 0 ? maps.stations : banksStations;
    if (maps.hasScene && !maps.loaded) stations = 0;
    BankCheck c = checkBanks(dir, stations, builtAssets);
    c.errors.insert(c.errors.end(), maps.findings.begin(), maps.findings.end());
    for (const std::string& w : c.warnings) std::cerr << w << '\n';
    for (const std::string& e : c.errors) std::cerr << e << '\n';
    std::cout << dir << ": " << c.banks << " question banks, " << c.questions << " questions, " << c.errors.size()
              << (c.errors.size() == 1 ? " finding" : " findings") << ", " << c.warnings.size()
              << (c.warnings.size() == 1 ? " warning" : " warnings") << '\n';
    if (report) std::cout << balanceTable(c.balance);
    return c.errors.empty() ? 0 : statusBadContent;
}
