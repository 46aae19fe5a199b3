#pragma once
// Where content and generated assets are found. Scene files name assets relative to these roots
// ("scenes/menu.json", "player/girl/0/frame_00.png"); the first root that has the file wins.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Defaults: for an installed game (PREFIX/bin/bilgiyolu) the content and assets it was installed
// with, PREFIX/share/bilgiyolu/content and .../assets; for one run from the build tree, the source
// tree's content/ and the build's generated assets/.
std::vector<std::string>& assetRoots();
// The default roots for a program at `program` (a full path): the installed ones when its
// ../share/bilgiyolu/content folder exists.
std::vector<std::string> defaultAssetRoots(const std::string& program);
// The full path of an asset, or nothing when no root has it. Absolute paths and paths that exist
// as given (relative to the working folder) are taken as they are.
std::optional<std::string> findAsset(const std::string& path);

}  // namespace engine
