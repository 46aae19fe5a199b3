#include "level_art_writer.h"

#include <future>
#include <vector>

#include "chapter_look.h"
#include "chapter_tileset_painter.h"
#include "hud_painter.h"
#include "level_painter.h"
#include "scenery_painter.h"
#include "contact_sheet.h"
#include "output_checks.h"
#include "png_file.h"

namespace assetgen {
namespace {

using Tile = ChapterTilesetPainter::Tile;
constexpr int tileSize = ChapterTilesetPainter::tileSize;

OutputChecks::Area tileArea(int index) {
    return {(index % ChapterTilesetPainter::columns) * tileSize, (index / ChapterTilesetPainter::columns) * tileSize,
            tileSize, tileSize};
}

// Two tiles stacked, the upper one first, as the map lays them out.
Canvas stacked(const Canvas& sheet, int upper, int lower) {
    Canvas pair(tileSize, 2 * tileSize);
    const OutputChecks::Area a = tileArea(upper);
    const OutputChecks::Area b = tileArea(lower);
    Canvas top(tileSize, tileSize);
    top.blit(sheet, -a.x, -a.y);
    Canvas bottom(tileSize, tileSize);
    bottom.blit(sheet, -b.x, -b.y);
    pair.blit(top, 0, 0);
    pair.blit(bottom, 0, tileSize);
    return pair;
}

void checkTileset(const Canvas& sheet, const std::string& name) {
    const std::string what = "tiles/chapters/" + name + ".png";
    for (int index = 0; index < ChapterTilesetPainter::columns * ChapterTilesetPainter::rows; ++index) {
        OutputChecks::covers(sheet, tileArea(index), 0.08f, what + " tile " + std::to_string(index));
    }
    for (int index : {Tile::groundMiddle, Tile::platformMiddle, Tile::earthMiddle, Tile::deepEarth, Tile::waterSurface,
                      Tile::waterDeep, Tile::bridge, Tile::wall, Tile::fence}) {
        OutputChecks::repeatsAcross(sheet, tileArea(index), what + " tile " + std::to_string(index));
    }
    for (int index : {Tile::ladder, Tile::earthLeft, Tile::earthMiddle, Tile::earthRight, Tile::deepEarth, Tile::waterDeep,
                      Tile::trunk, Tile::wall, Tile::borderWall}) {
        OutputChecks::repeatsDown(sheet, tileArea(index), what + " tile " + std::to_string(index));
    }
    // The soil of a ground tile goes on into the earth tile under it: with the earth tile on top,
    // the wrap from the last row back to the first is exactly that join.
    const std::pair<int, int> joins[] = {{Tile::earthLeft, Tile::groundLeft},
                                         {Tile::earthMiddle, Tile::groundMiddle},
                                         {Tile::earthRight, Tile::groundRight},
                                         {Tile::ladder, Tile::ladderTop}};
    for (const auto& [upper, lower] : joins) {
        OutputChecks::repeatsDown(stacked(sheet, upper, lower), {0, 0, tileSize, 2 * tileSize},
                                  what + " tiles " + std::to_string(lower) + " over " + std::to_string(upper));
    }
}

// A small stretch of chapter laid out from the tileset, for a reviewer to see the tiles joined.
Canvas sampleStretch(const Canvas& sheet, const ChapterLook& look) {
    static const char* const back[] = {
        "................",
        "..TU............",
        "..BC.....RS.....",
        "..t......WD.....",
        "n.t.o.hg.MW.ffk|",
        "...............|",
        "...............|",
        "...............|",
    };
    static const char* const ground[] = {
        "................",
        "...........(-)L.",
        "..............l.",
        "..............l.",
        "..............l.",
        "<====>bbbb<===>.",
        "[####]~~~~[###].",
        "%%%%%%wwww%%%%%.",
    };
    const auto indexOf = [](char c) {
        switch (c) {
            case '<': return int{Tile::groundLeft};
            case '=': return int{Tile::groundMiddle};
            case '>': return int{Tile::groundRight};
            case '(': return int{Tile::platformLeft};
            case '-': return int{Tile::platformMiddle};
            case ')': return int{Tile::platformRight};
            case 'l': return int{Tile::ladder};
            case 'L': return int{Tile::ladderTop};
            case '[': return int{Tile::earthLeft};
            case '#': return int{Tile::earthMiddle};
            case ']': return int{Tile::earthRight};
            case '%': return int{Tile::deepEarth};
            case '~': return int{Tile::waterSurface};
            case 'w': return int{Tile::waterDeep};
            case 'b': return int{Tile::bridge};
            case 'o': return int{Tile::ornament};
            case 'h': return int{Tile::bush};
            case 'g': return int{Tile::tuft};
            case 'n': return int{Tile::rock};
            case 't': return int{Tile::trunk};
            case 'B': return int{Tile::crownBottomLeft};
            case 'C': return int{Tile::crownBottomRight};
            case 'T': return int{Tile::crownTopLeft};
            case 'U': return int{Tile::crownTopRight};
            case 'M': return int{Tile::wall};
            case 'R': return int{Tile::roofLeft};
            case 'S': return int{Tile::roofRight};
            case 'W': return int{Tile::window};
            case 'D': return int{Tile::door};
            case 'f': return int{Tile::fence};
            case 'k': return int{Tile::sign};
            case '|': return int{Tile::borderWall};
            default: return -1;
        }
    };
    Canvas stretch(16 * tileSize, 8 * tileSize);
    stretch.fillAll([&](Vec2 p) { return Rgba::mix(look.skyTop, look.skyBottom, p.y / static_cast<float>(8 * tileSize)); });
    for (const auto* layer : {back, ground}) {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 16; ++column) {
                const int index = indexOf(layer[row][column]);
                if (index < 0) {
                    continue;
                }
                const OutputChecks::Area a = tileArea(index);
                Canvas piece(tileSize, tileSize);
                piece.blit(sheet, -a.x, -a.y);
                stretch.blit(piece, column * tileSize, row * tileSize);
            }
        }
    }
    return stretch;
}

}  // namespace

LevelArtWriter::LevelArtWriter(std::filesystem::path outDir) : out_(std::move(outDir)) {}

void LevelArtWriter::write() const {
    // Independent sets, drawn side by side to keep the build step short.
    auto tilesets = std::async(std::launch::async, [this] { writeTilesets(); });
    auto sprites = std::async(std::launch::async, [this] { writeLevelSprites(); });
    auto scenery = std::async(std::launch::async, [this] { writeScenery(); });
    auto hud = std::async(std::launch::async, [this] { writeHud(); });
    tilesets.get();
    sprites.get();
    scenery.get();
    hud.get();
}

void LevelArtWriter::writeHud() const {
    struct Named {
        std::string name;
        Canvas picture;
    };
    std::vector<Named> pictures;
    pictures.push_back({"heart_full", HudPainter::heartFull()});
    pictures.push_back({"heart_empty", HudPainter::heartEmpty()});
    for (int stars = 0; stars <= 3; ++stars) {
        pictures.push_back({"star_rating_" + std::to_string(stars), HudPainter::starRating(stars)});
    }
    pictures.push_back({"panel_frame", HudPainter::panelFrame()});
    pictures.push_back({"button_green", HudPainter::buttonGreen()});
    pictures.push_back({"button_orange", HudPainter::buttonOrange()});
    pictures.push_back({"score_badge", HudPainter::scoreBadge()});
    // The ratings must tell 0, 1, 2 and 3 stars apart, and the hearts full from empty.
    std::vector<Canvas> ratings;
    for (int stars = 0; stars <= 3; ++stars) {
        ratings.push_back(pictures[2 + static_cast<std::size_t>(stars)].picture);
    }
    OutputChecks::cycleChanges(ratings, 1500, "ui/star_rating");
    OutputChecks::cycleChanges({pictures[0].picture, pictures[1].picture}, 600, "ui/heart");
    std::vector<const Canvas*> preview;
    for (const Named& named : pictures) {
        const std::string file = "ui/" + named.name + ".png";
        OutputChecks::covers(named.picture, {0, 0, named.picture.width(), named.picture.height()}, 0.2f, file);
        PngFile::write(out_ / file, named.picture);
        preview.push_back(&named.picture);
    }
    PngFile::write(out_ / "preview" / "hud.png", ContactSheet::compose(preview, 3, 800, 520));
}

void LevelArtWriter::writeScenery() const {
    struct LookScenery {
        std::vector<Canvas> pictures;  // mountain 0..2, builds, sky
    };
    std::vector<std::future<LookScenery>> jobs;
    for (const ChapterLook& look : ChapterLook::all()) {
        jobs.push_back(std::async(std::launch::async, [look, this] {
            const SceneryPainter painter(look);
            LookScenery set;
            const std::filesystem::path dir = out_ / "scenery" / look.name;
            for (int range = 0; range < 3; ++range) {
                set.pictures.push_back(painter.mountains(range));
                const std::string name = "mountain_" + std::to_string(range) + ".png";
                const Canvas& strip = set.pictures.back();
                const OutputChecks::Area whole{0, 0, strip.width(), strip.height()};
                OutputChecks::repeatsAcross(strip, whole, "scenery/" + look.name + "/" + name);
                OutputChecks::covers(strip, whole, 0.2f, "scenery/" + look.name + "/" + name);
                PngFile::write(dir / name, strip);
            }
            set.pictures.push_back(painter.builds());
            const Canvas& builds = set.pictures.back();
            const OutputChecks::Area whole{0, 0, builds.width(), builds.height()};
            OutputChecks::repeatsAcross(builds, whole, "scenery/" + look.name + "/builds.png");
            OutputChecks::covers(builds, whole, 0.15f, "scenery/" + look.name + "/builds.png");
            PngFile::write(dir / "builds.png", builds);
            set.pictures.push_back(painter.sky());
            PngFile::write(dir / "sky.png", set.pictures.back());
            return set;
        }));
    }
    std::vector<Canvas> clouds;
    for (int i = 0; i < 3; ++i) {
        clouds.push_back(SceneryPainter::cloud(i));
        const OutputChecks::Area whole{0, 0, clouds.back().width(), clouds.back().height()};
        OutputChecks::covers(clouds.back(), whole, 0.2f, "scenery/cloud_" + std::to_string(i) + ".png");
        PngFile::write(out_ / "scenery" / ("cloud_" + std::to_string(i) + ".png"), clouds.back());
    }
    const std::vector<Canvas> fall = SceneryPainter::waterfall();
    OutputChecks::cycleChanges(fall, 200, "scenery/waterfall");
    for (std::size_t i = 0; i < fall.size(); ++i) {
        PngFile::write(out_ / "scenery" / "waterfall" / ("frame_" + std::to_string(i) + ".png"), fall[i]);
    }
    std::vector<LookScenery> sets;
    for (auto& job : jobs) {
        sets.push_back(job.get());
    }
    // A reviewer's view of each look: its sky, ranges and buildings stacked as the game layers them.
    std::vector<Canvas> views;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        Canvas view(SceneryPainter::stripWidth / 2, 720);
        const Canvas& skyStrip = sets[i].pictures[4];
        for (int x = 0; x < view.width(); x += skyStrip.width()) {
            view.blit(skyStrip, x, 0);
        }
        view.blit(clouds[i % 3], 120, 60);
        view.blit(clouds[(i + 1) % 3], 640, 120);
        for (int range = 0; range < 3; ++range) {
            view.blit(sets[i].pictures[static_cast<std::size_t>(range)], -range * 300, 720 - 512 - 80 + range * 60);
        }
        view.blit(sets[i].pictures[3], 0, 720 - 384);
        view.blit(fall[0], 820, 720 - 432);
        views.push_back(std::move(view));
    }
    std::vector<const Canvas*> preview;
    for (const Canvas& view : views) {
        preview.push_back(&view);
    }
    PngFile::write(out_ / "preview" / "scenery.png", ContactSheet::compose(preview, 2, SceneryPainter::stripWidth / 2, 720));
    std::vector<const Canvas*> fallSheet;
    for (const Canvas& frame : fall) {
        fallSheet.push_back(&frame);
    }
    PngFile::write(out_ / "preview" / "waterfall.png", ContactSheet::compose(fallSheet, 6, 144, 432));
}

void LevelArtWriter::writeLevelSprites() const {
    struct Named {
        std::string name;
        Canvas picture;
    };
    std::vector<Named> pictures;
    const auto whole = [](const Canvas& c) { return OutputChecks::Area{0, 0, c.width(), c.height()}; };
    const std::pair<std::string, std::vector<Canvas>> enemies[] = {{"hedgehog", LevelPainter::hedgehog()},
                                                                   {"bee", LevelPainter::bee()},
                                                                   {"crab", LevelPainter::crab()},
                                                                   {"snowball", LevelPainter::snowball()}};
    std::vector<const Canvas*> enemySheet;
    for (const auto& [name, frames] : enemies) {
        OutputChecks::cycleChanges(frames, 80, "level/enemy/" + name);
        for (const Canvas& frame : frames) {
            enemySheet.push_back(&frame);
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            pictures.push_back({"level/enemy/" + name + "_" + std::to_string(i) + ".png", frames[i]});
        }
    }
    pictures.push_back({"level/heart.png", LevelPainter::heart()});
    const std::vector<Canvas> star = LevelPainter::star();
    OutputChecks::cycleChanges(star, 40, "level/star");
    for (std::size_t i = 0; i < star.size(); ++i) {
        pictures.push_back({"level/star/frame_" + std::to_string(i) + ".png", star[i]});
    }
    pictures.push_back({"level/balloon.png", LevelPainter::balloon()});
    for (int i = 0; i < LevelPainter::smallBalloonCount; ++i) {
        pictures.push_back({"level/balloon_small_" + std::to_string(i) + ".png", LevelPainter::smallBalloon(i)});
    }
    pictures.push_back({"level/exam_station.png", LevelPainter::examStation()});
    pictures.push_back({"level/moving_ground.png", LevelPainter::movingGround()});
    std::vector<const Canvas*> preview;
    for (const Named& named : pictures) {
        // A star seen edge on is a thin sliver; everything else fills a good part of its canvas.
        const bool star = named.name.find("star/") != std::string::npos;
        OutputChecks::covers(named.picture, whole(named.picture), star ? 0.03f : 0.12f, named.name);
        PngFile::write(out_ / named.name, named.picture);
        preview.push_back(&named.picture);
    }
    PngFile::write(out_ / "preview" / "level_sprites.png", ContactSheet::compose(preview, 8, 216, 288));
    PngFile::write(out_ / "preview" / "level_enemies.png", ContactSheet::compose(enemySheet, 8, LevelPainter::enemySize));
}

void LevelArtWriter::writeTilesets() const {
    std::vector<std::future<Canvas>> jobs;
    for (const ChapterLook& look : ChapterLook::all()) {
        jobs.push_back(std::async(std::launch::async, [look] {
            Canvas sheet = ChapterTilesetPainter(look).tileset();
            checkTileset(sheet, look.name);
            return sheet;
        }));
    }
    std::vector<Canvas> sheets;
    for (auto& job : jobs) {
        sheets.push_back(job.get());
    }
    std::vector<const Canvas*> preview;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        PngFile::write(out_ / "tiles" / "chapters" / (ChapterLook::all()[i].name + ".png"), sheets[i]);
        preview.push_back(&sheets[i]);
    }
    PngFile::write(out_ / "preview" / "chapter_tilesets.png", ContactSheet::compose(preview, 2, 8 * tileSize, 4 * tileSize));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const ChapterLook& look = ChapterLook::all()[i];
        PngFile::write(out_ / "preview" / ("chapter_" + look.name + ".png"), sampleStretch(sheets[i], look));
    }
}

}  // namespace assetgen
