#include "engine/core/paths.h"

#include <filesystem>

namespace engine {

std::vector<std::string>& assetRoots() {
    static std::vector<std::string> roots{std::string(BILGIYOLU_SOURCE_DIR) + "/content", BILGIYOLU_ASSET_DIR};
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
