#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

struct LayeredSet;

// Writes every picture and sound of the game under one folder, checking the output as it goes.
class AssetBuilder {
public:
    explicit AssetBuilder(std::filesystem::path outDir);

    void writePlayers() const;
    void writeTiles() const;
    void writeUi() const;
    void writeSounds() const;
    // The menu's and the level's background tunes, under music/.
    void writeMusic() const;
    // The desktop icon at every size of the icon theme, under icons/hicolor/NxN/apps/.
    void writeIcons() const;
    // The chapters' tilesets, level sprites, scenery and HUD pictures.
    void writeLevelArt() const;
    // The main menu's art, under menu/.
    void writeMenu() const;
    // The question banks' colour swatches, under colours/, and their sheet for review.
    void writeColours() const;
    // Marks a complete run; the build compares its time with the generator's.
    void writeStamp() const;

private:
    void writePlayerSheets(const std::vector<LayeredSet>& sets) const;

    std::filesystem::path out_;
};

}  // namespace assetgen
