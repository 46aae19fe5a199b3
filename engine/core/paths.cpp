/*
 * Turns an asset's path into that of an existing file, trying a list of root folders in order and
 * then the working folder. The list is worked out once, on first use, from the running program's
 * location.
 */
#include "engine/core/paths.h"

#include <filesystem>

namespace engine {

std::vector<std::string> defaultAssetRoots(const std::string& program) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // For /opt/game/bin/bilgiyolu the two parent steps give /opt/game, and so
    // /opt/game/share/bilgiyolu.
    const fs::path share = fs::path(program).parent_path().parent_path() / "share" / "bilgiyolu";
    if (!program.empty() && fs::is_directory(share / "content", ec)) {
        return {(share / "content").string(), (share / "assets").string()};
    }
    return {std::string(BILGIYOLU_SOURCE_DIR) + "/content", BILGIYOLU_ASSET_DIR};
}

std::vector<std::string>& assetRoots() {
    // The program's own path, whatever folder it was started from or through which link.
    static std::vector<std::string> roots = [] {
        std::error_code ec;
        // If the link cannot be read the path comes back empty, which selects the source and build
        // folders.
        return defaultAssetRoots(std::filesystem::read_symlink("/proc/self/exe", ec).string());
    }();
    return roots;
}

std::optional<std::string> findAsset(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return std::nullopt;
    if (fs::path(path).is_absolute()) {
        if (fs::is_regular_file(path, ec)) return path;
        return std::nullopt;
    }
    for (auto& root : assetRoots()) {
        fs::path p = fs::path(root) / path;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    if (fs::is_regular_file(path, ec)) return path;
    return std::nullopt;
}

}  // namespace engine
