#include "level_art_writer.h"

#include <future>
#include <vector>

#include "chapter_look.h"
#include "chapter_tileset_painter.h"
#include "level_painter.h"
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
    tilesets.get();
    sprites.get();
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
