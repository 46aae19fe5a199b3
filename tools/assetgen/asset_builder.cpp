#include "asset_builder.h"

#include <cstdio>
#include <fstream>
#include <future>
#include <stdexcept>
#include <vector>

#include "character_painter.h"
#include "contact_sheet.h"
#include "level_art_writer.h"
#include "output_checks.h"
#include "png_file.h"
#include "sound_synth.h"
#include "tile_painter.h"
#include "ui_painter.h"

namespace assetgen {
namespace {

struct FrameSet {
    CharacterLook::Gender gender;
    int outfit;
    std::vector<Canvas> frames;
};

FrameSet drawFrameSet(CharacterLook::Gender gender, int outfit) {
    const CharacterPainter painter(CharacterLook::of(gender, outfit));
    FrameSet set{gender, outfit, {}};
    for (int i = 0; i < CharacterPose::frameCount; ++i) {
        set.frames.push_back(painter.frame(CharacterPose::forFrame(i)));
    }
    const std::string what = CharacterLook::folderName(gender) + "/" + std::to_string(outfit);
    OutputChecks::cycleMoves(set.frames, 0, 8, what + " walk");
    OutputChecks::cycleMoves(set.frames, 16, 6, what + " climb");
    for (int i = 0; i < CharacterPose::frameCount; ++i) {
        OutputChecks::standsInFrame(set.frames[static_cast<std::size_t>(i)], what + " frame " + std::to_string(i));
    }
    return set;
}

}  // namespace

AssetBuilder::AssetBuilder(std::filesystem::path outDir) : out_(std::move(outDir)) {}

void AssetBuilder::writePlayers() const {
    // Six independent frame sets: drawing them side by side keeps the build step short.
    std::vector<std::future<FrameSet>> jobs;
    for (const auto gender : {CharacterLook::Gender::girl, CharacterLook::Gender::boy}) {
        for (int outfit = 0; outfit < 3; ++outfit) {
            jobs.push_back(std::async(std::launch::async, drawFrameSet, gender, outfit));
        }
    }
    std::vector<const Canvas*> sheet;
    std::vector<FrameSet> sets;
    for (auto& job : jobs) {
        sets.push_back(job.get());
    }
    for (const FrameSet& set : sets) {
        const std::filesystem::path dir = out_ / "player" / CharacterLook::folderName(set.gender) / std::to_string(set.outfit);
        for (std::size_t i = 0; i < set.frames.size(); ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%02zu.png", i);
            PngFile::write(dir / name, set.frames[i]);
        }
        if (set.outfit == 0) {
            for (const Canvas& frame : set.frames) {
                sheet.push_back(&frame);
            }
        }
    }
    for (const auto gender : {CharacterLook::Gender::girl, CharacterLook::Gender::boy}) {
        PngFile::write(out_ / "player" / CharacterLook::folderName(gender) / "icon.png",
                       CharacterPainter(CharacterLook::of(gender, 0)).icon());
    }
    PngFile::write(out_ / "preview" / "player_sheet.png", ContactSheet::compose(sheet, 12, CharacterPainter::frameSize));
}

void AssetBuilder::writeTiles() const {
    const std::filesystem::path dir = out_ / "tiles";
    PngFile::write(dir / "ground.png", TilePainter::ground());
    PngFile::write(dir / "earth.png", TilePainter::earth());
    PngFile::write(dir / "platform.png", TilePainter::platform());
    PngFile::write(dir / "stair.png", TilePainter::stair());
    PngFile::write(dir / "moving_ground.png", TilePainter::movingGround());
    PngFile::write(dir / "sky.png", TilePainter::sky());
    PngFile::write(dir / "particle.png", TilePainter::particle());
}

void AssetBuilder::writeUi() const {
    const std::filesystem::path dir = out_ / "ui";
    PngFile::write(dir / "button.png", UiPainter::button());
    PngFile::write(dir / "arrow_left.png", UiPainter::arrowLeft());
    PngFile::write(dir / "arrow_right.png", UiPainter::arrowRight());
    PngFile::write(dir / "arrow_up.png", UiPainter::arrowUp());
    PngFile::write(dir / "climb.png", UiPainter::climb());
    PngFile::write(dir / "panel.png", UiPainter::panel());
    PngFile::write(dir / "cloud_speak.png", UiPainter::speechCloud());
}

void AssetBuilder::writeSounds() const {
    const std::filesystem::path dir = out_ / "sounds";
    SoundSynth::success().write(dir / "success.wav");
    SoundSynth::click().write(dir / "click.wav");
    SoundSynth::failure().write(dir / "failure.wav");
    SoundSynth::footstep().write(dir / "footstep.wav");
    const Wave loop = SoundSynth::examLoop();
    OutputChecks::loopsSeamlessly(loop, "exam_loop.wav");
    loop.write(dir / "exam_loop.wav");
    SoundSynth::jump().write(dir / "jump.wav");
}

void AssetBuilder::writeLevelArt() const { LevelArtWriter(out_).write(); }

void AssetBuilder::writeStamp() const {
    std::ofstream stamp(out_ / "assets.stamp", std::ios::trunc);
    stamp << "generated\n";
    if (!stamp) {
        throw std::runtime_error("cannot write the stamp file");
    }
}

}  // namespace assetgen
