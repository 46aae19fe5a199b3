#pragma once

#include <filesystem>

namespace assetgen {

// Writes the chapters' art: tilesets, level sprites, scenery and HUD pictures, with their
// output checks and contact sheets. The sets are independent and drawn side by side.
class LevelArtWriter {
public:
    explicit LevelArtWriter(std::filesystem::path outDir);

    void write() const;

private:
    void writeTilesets() const;
    void writeLevelSprites() const;
    void writeScenery() const;
    void writeHud() const;
    void writeScenePreview() const;

    std::filesystem::path out_;
};

}  // namespace assetgen
