// assetgen OUTDIR: draws and synthesises the game's pictures and sounds into OUTDIR.
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>

#include "asset_builder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: assetgen OUTDIR\n";
        return 2;
    }
    try {
        // A run that fails half way must not leave an old stamp that makes the build look done.
        std::filesystem::remove(std::filesystem::path(argv[1]) / "assets.stamp");
        const assetgen::AssetBuilder builder(argv[1]);
        // The chapters' art is independent of the rest and about as long: drawn alongside it.
        auto levelArt = std::async(std::launch::async, [&builder] { builder.writeLevelArt(); });
        builder.writePlayers();
        builder.writeTiles();
        builder.writeUi();
        builder.writeSounds();
        builder.writeMusic();
        builder.writeIcons();
        builder.writeMenu();
        builder.writeColours();
        levelArt.get();
        builder.writeStamp();
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
