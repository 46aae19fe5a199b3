// Where a program finds its content: beside it when installed, in the source and build trees
// otherwise.
#include "engine/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Prefix {
    fs::path root = fs::temp_directory_path() / ("bilgiyolu-prefix-" + std::to_string(::getpid()));
    Prefix() { fs::create_directories(root / "bin"); }
    ~Prefix() { fs::remove_all(root); }
};

TEST(AssetRoots, AnInstalledProgramUsesTheContentInstalledBesideIt) {
    Prefix prefix;
    const std::string program = (prefix.root / "bin/bilgiyolu").string();
    const std::vector<std::string> buildTree{std::string(BILGIYOLU_SOURCE_DIR) + "/content", BILGIYOLU_ASSET_DIR};
    // Nothing installed yet (a build tree's program, a copied binary): the trees it was built from.
    EXPECT_EQ(engine::defaultAssetRoots(program), buildTree);
    // A share folder without content is not an installation either.
    fs::create_directories(prefix.root / "share/bilgiyolu/assets");
    EXPECT_EQ(engine::defaultAssetRoots(program), buildTree);

    fs::create_directories(prefix.root / "share/bilgiyolu/content");
    EXPECT_EQ(engine::defaultAssetRoots(program),
              (std::vector<std::string>{(prefix.root / "share/bilgiyolu/content").string(),
                                        (prefix.root / "share/bilgiyolu/assets").string()}));
    EXPECT_EQ(engine::defaultAssetRoots(""), buildTree);
}

}  // namespace
