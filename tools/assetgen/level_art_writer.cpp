/*
 * Draws the level's tilesets, sprites, scenery and HUD, checks them and writes them as PNG files
 * below one output directory, with contact sheets and sample scenes under "preview". write() runs
 * five independent jobs, some of which start further jobs of their own. In each set the painters
 * return canvases, OutputChecks examines them, and PngFile stores them. The jobs share the writer
 * only for reading its output path and write to different files, so they need no lock. An
 * exception thrown inside a job travels through its future and comes out at get().
 */
#include "level_art_writer.h"

#include <future>
#include <vector>

#include "chapter_look.h"
#include "chapter_tileset_painter.h"
#include "contact_sheet.h"
#include "hud_painter.h"
#include "level_painter.h"
#include "output_checks.h"
#include "png_file.h"
#include "scenery_painter.h"

namespace assetgen {
namespace {

using Tile = ChapterTilesetPainter::Tile;
constexpr int tileSize = ChapterTilesetPainter::tileSize;

// Tiles are numbered row by row, so index columns + 2 is column 2 of row 1, at x 2 * tileSize and
// y tileSize. The checks and the sample scene both cut by this rule, so it must match the layout
// of the painted sheet.
OutputChecks::Area tileArea(int index) {
    return {(index % ChapterTilesetPainter::columns) * tileSize, (index / ChapterTilesetPainter::columns) * tileSize,
            tileSize, tileSize};
}

// Two tiles stacked, the upper one first, as the map lays them out.
Canvas stacked(const Canvas& sheet, int upper, int lower) {
    Canvas pair(tileSize, 2 * tileSize);
    const OutputChecks::Area a = tileArea(upper);
    const OutputChecks::Area b = tileArea(lower);
    // Each tile is cut out on a canvas of its own size first: the negative offset moves its corner
    // to 0,0 and the canvas edge drops the rest of the sheet. Blitting the sheet straight onto the
    // taller pair would bring in the neighbouring row too.
    Canvas top(tileSize, tileSize);
    top.blit(sheet, -a.x, -a.y);
    Canvas bottom(tileSize, tileSize);
    bottom.blit(sheet, -b.x, -b.y);
    pair.blit(top, 0, 0);
    pair.blit(bottom, 0, tileSize);
    return pair;
}

void checkTileset(const Canvas& picture, const std::string& name) {
    const std::string what = "tiles/chapters/" + name + ".png";
    const OutputChecks::Pixels sheet(picture);
    // The loop goes by slot and not by tile name, so every place in the grid is tested, whether or
    // not a name refers to it.
    for (int index = 0; index < ChapterTilesetPainter::columns * ChapterTilesetPainter::rows; ++index) {
        OutputChecks::covers(sheet, tileArea(index), 0.08f, what + " tile " + std::to_string(index));
    }
    // Only tiles that are laid beside themselves belong here; the left and right end pieces do
    // not. The earth middle, deep earth, deep water and wall fill areas, so they are also in the
    // list for repeating downwards.
    for (int index : {Tile::groundMiddle, Tile::platformMiddle, Tile::earthMiddle, Tile::deepEarth, Tile::waterSurface,
                      Tile::waterDeep, Tile::bridge, Tile::wall, Tile::fence}) {
        OutputChecks::repeatsAcross(sheet, tileArea(index), what + " tile " + std::to_string(index));
    }
    for (int index : {Tile::ladder, Tile::earthLeft, Tile::earthMiddle, Tile::earthRight, Tile::deepEarth,
                      Tile::waterDeep, Tile::trunk, Tile::wall, Tile::borderWall}) {
        OutputChecks::repeatsDown(sheet, tileArea(index), what + " tile " + std::to_string(index));
    }
    // The soil of a ground tile goes on into the earth tile under it: with the earth tile on top,
    // the wrap from the last row back to the first is exactly that join.
    const std::pair<int, int> joins[] = {{Tile::earthLeft, Tile::groundLeft},
                                         {Tile::earthMiddle, Tile::groundMiddle},
                                         {Tile::earthRight, Tile::groundRight},
                                         {Tile::ladder, Tile::ladderTop}};
    // The pair is stacked upside down for the check, but the message names the tiles as the map
    // shows them: the earth and ground middles are reported as ground over earth.
    for (const auto& [upper, lower] : joins) {
        OutputChecks::repeatsDown(OutputChecks::Pixels(stacked(picture, upper, lower)), {0, 0, tileSize, 2 * tileSize},
                                  what + " tiles " + std::to_string(lower) + " over " + std::to_string(upper));
    }
}

// A small stretch of chapter laid out from the tileset, for a reviewer to see the tiles joined.
Canvas sampleStretch(const Canvas& sheet, const ChapterLook& look) {
    // One character is one tile, decoded by indexOf, and a dot leaves the cell empty. The loops
    // below use fixed bounds, so each table needs 8 rows of 16 characters.
    static const char* const back[] = {
        "................", "..TU............", "..BC.....RS.....", "..t......WD.....",
        "n.t.o.hg.MW.ffk|", "...............|", "...............|", "...............|",
    };
    // The walking surface is in row 5. writeScenePreview stands its sprites at 5 * tileSize, so
    // moving this row means changing that number as well.
    static const char* const ground[] = {
        "................", "...........(-)L.", "..............l.", "..............l.",
        "..............l.", "<====>bbbb<===>.", "[####]~~~~[###].", "%%%%%%wwww%%%%%.",
    };
    // Any character without a case gives -1 and is skipped like a dot, so a mistyped letter shows
    // as a gap. The int{...} keeps every return of the same type, which a lambda with a deduced
    // return type requires.
    const auto indexOf = [](char c) {
        switch (c) {
            case '<':
                return int{Tile::groundLeft};
            case '=':
                return int{Tile::groundMiddle};
            case '>':
                return int{Tile::groundRight};
            case '(':
                return int{Tile::platformLeft};
            case '-':
                return int{Tile::platformMiddle};
            case ')':
                return int{Tile::platformRight};
            case 'l':
                return int{Tile::ladder};
            case 'L':
                return int{Tile::ladderTop};
            case '[':
                return int{Tile::earthLeft};
            case '#':
                return int{Tile::earthMiddle};
            case ']':
                return int{Tile::earthRight};
            case '%':
                return int{Tile::deepEarth};
            case '~':
                return int{Tile::waterSurface};
            case 'w':
                return int{Tile::waterDeep};
            case 'b':
                return int{Tile::bridge};
            case 'o':
                return int{Tile::ornament};
            case 'h':
                return int{Tile::bush};
            case 'g':
                return int{Tile::tuft};
            case 'n':
                return int{Tile::rock};
            case 't':
                return int{Tile::trunk};
            case 'B':
                return int{Tile::crownBottomLeft};
            case 'C':
                return int{Tile::crownBottomRight};
            case 'T':
                return int{Tile::crownTopLeft};
            case 'U':
                return int{Tile::crownTopRight};
            case 'M':
                return int{Tile::wall};
            case 'R':
                return int{Tile::roofLeft};
            case 'S':
                return int{Tile::roofRight};
            case 'W':
                return int{Tile::window};
            case 'D':
                return int{Tile::door};
            case 'f':
                return int{Tile::fence};
            case 'k':
                return int{Tile::sign};
            case '|':
                return int{Tile::borderWall};
            default:
                return -1;
        }
    };
    Canvas stretch(16 * tileSize, 8 * tileSize);
    // The sky has to go on before the tiles, so that it shows through their transparent parts. The
    // mix runs from 0 at the top edge to 1 at the bottom.
    stretch.fillAll(
        [&](Vec2 p) { return Rgba::mix(look.skyTop, look.skyBottom, p.y / static_cast<float>(8 * tileSize)); });
    // The back layer is painted first and the ground layer over it. In row 4, column 14, both have
    // a tile: the ladder lands on top of the sign.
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

// Only stores the path; nothing is written to disk until write() is called.
LevelArtWriter::LevelArtWriter(std::filesystem::path outDir) : out_(std::move(outDir)) {}

void LevelArtWriter::write() const {
    // Independent sets, drawn side by side to keep the build step short.
    auto tilesets = std::async(std::launch::async, [this] { writeTilesets(); });
    auto sprites = std::async(std::launch::async, [this] { writeLevelSprites(); });
    auto scenery = std::async(std::launch::async, [this] { writeScenery(); });
    auto hud = std::async(std::launch::async, [this] { writeHud(); });
    auto scene = std::async(std::launch::async, [this] { writeScenePreview(); });
    // The order of these calls decides only which failure is reported when several jobs fail. If
    // one rethrows, the futures not yet collected still wait for their jobs when they are
    // destroyed, so no job outlives this call and the writer it points to.
    scene.get();
    tilesets.get();
    sprites.get();
    scenery.get();
    hud.get();
}

void LevelArtWriter::writeScenePreview() const {
    // The level's sprites placed on a stretch of meadow at the game's scale (72 pixels a unit),
    // so a reviewer sees their sizes against the tiles and each other.
    const ChapterLook& look = ChapterLook::all().front();
    // The sheet is painted again here instead of being taken from writeTilesets, which keeps the
    // two jobs independent of each other.
    Canvas scene = sampleStretch(ChapterTilesetPainter(look).tileset(), look);
    const int groundTop = 5 * tileSize;
    // Centres the sprite on centreX and puts the bottom edge of its canvas on the ground: one 100
    // pixels wide at 330 starts at x 280. Empty rows at the foot of a canvas would make the sprite
    // float.
    const auto standing = [&](const Canvas& sprite, int centreX) {
        scene.blit(sprite, centreX - sprite.width() / 2, groundTop - sprite.height());
    };
    standing(LevelPainter::hedgehog()[0], 330);
    standing(LevelPainter::crab()[1], 120);
    standing(LevelPainter::examStation(), 900);
    standing(LevelPainter::balloon(), 1010);
    scene.blit(LevelPainter::bee()[0], 520, 200);
    scene.blit(LevelPainter::snowball()[0], 1100, 0);
    scene.blit(LevelPainter::star()[0], 470, 120);
    scene.blit(LevelPainter::star()[2], 560, 120);
    scene.blit(LevelPainter::heart(), 650, 120);
    scene.blit(LevelPainter::movingGround(), 500, 330);
    scene.blit(LevelPainter::smallBalloon(0), 40, 20);
    scene.blit(LevelPainter::smallBalloon(2), 700, 10);
    PngFile::write(out_ / "preview" / "level_scene.png", scene);
}

void LevelArtWriter::writeHud() const {
    struct Named {
        std::string name;
        Canvas picture;
    };
    std::vector<std::future<Named>> jobs;
    // Takes a plain function pointer, so painters with an argument are wrapped in lambdas that
    // capture nothing. The job copies name and paint because both parameters are gone once draw
    // returns.
    const auto draw = [&jobs](std::string name, Canvas (*paint)()) {
        jobs.push_back(std::async(std::launch::async, [name, paint] { return Named{name, paint()}; }));
    };
    // The checks below find pictures by position: the hearts must stay at 0 and 1 and the ratings
    // at 2 to 5. Collecting the jobs in the order they were started keeps these positions,
    // whichever finishes first.
    draw("heart_full", HudPainter::heartFull);
    draw("heart_empty", HudPainter::heartEmpty);
    draw("star_rating_0", [] { return HudPainter::starRating(0); });
    draw("star_rating_1", [] { return HudPainter::starRating(1); });
    draw("star_rating_2", [] { return HudPainter::starRating(2); });
    draw("star_rating_3", [] { return HudPainter::starRating(3); });
    draw("button_green", HudPainter::buttonGreen);
    draw("button_orange", HudPainter::buttonOrange);
    draw("score_badge", HudPainter::scoreBadge);
    draw("panel_frame", HudPainter::panelFrame);
    std::vector<Named> pictures;
    for (auto& job : jobs) {
        pictures.push_back(job.get());
    }
    // The ratings must tell 0, 1, 2 and 3 stars apart, and the hearts full from empty.
    std::vector<Canvas> ratings;
    for (std::size_t stars = 0; stars <= 3; ++stars) {
        ratings.push_back(pictures[2 + stars].picture);
    }
    OutputChecks::cycleChanges(ratings, 1500, "ui/star_rating");
    OutputChecks::cycleChanges({pictures[0].picture, pictures[1].picture}, 600, "ui/heart");
    // Points into pictures, which must not grow from here on, or the pointers would dangle.
    std::vector<const Canvas*> preview;
    for (const Named& named : pictures) {
        const std::string file = "ui/" + named.name + ".png";
        OutputChecks::covers(named.picture, 0.2f, file);
        PngFile::write(out_ / file, named.picture);
        // The sheet's cells of 420 by 140 are exactly the size of a star rating, the largest
        // picture left once the 800 by 520 panel is out.
        if (named.name != "panel_frame") {
            preview.push_back(&named.picture);
        }
    }
    // The panel is big enough to be looked at on its own.
    PngFile::write(out_ / "preview" / "hud.png", ContactSheet::compose(preview, 3, 420, 140));
}

void LevelArtWriter::writeScenery() const {
    std::vector<Canvas> clouds;
    for (int i = 0; i < 3; ++i) {
        clouds.push_back(SceneryPainter::cloud(i));
        OutputChecks::covers(clouds.back(), 0.2f, "scenery/cloud_" + std::to_string(i) + ".png");
    }
    const std::vector<Canvas> fall = SceneryPainter::waterfall();
    OutputChecks::cycleChanges(fall, 200, "scenery/waterfall");
    // The froth at the foot moves on its own; the falling water above it must run too.
    std::vector<Canvas> falling;
    for (const Canvas& frame : fall) {
        // The canvas is 72 rows shorter than the frame, so the blit from the top leaves out the
        // foot. A frame of 432 rows keeps its upper 360.
        Canvas upper(frame.width(), frame.height() - 72);
        upper.blit(frame, 0, 0);
        falling.push_back(std::move(upper));
    }
    OutputChecks::cycleChanges(falling, 200, "scenery/waterfall above the froth");
    // Every strip is a job of its own (they are the biggest pictures); each look's preview waits
    // for its four.
    std::vector<std::future<void>> jobs;
    for (std::size_t index = 0; index < ChapterLook::all().size(); ++index) {
        const ChapterLook& look = ChapterLook::all()[index];
        const std::filesystem::path dir = out_ / "scenery" / look.name;
        std::vector<std::shared_future<Canvas>> strips;
        for (int part = 0; part < 4; ++part) {
            // The future is shared because the preview job gets its own copy of the vector, and a
            // plain future cannot be copied. The job copies part and dir, which belong to the
            // loops and may be gone before it runs.
            strips.push_back(
                std::async(std::launch::async, [part, &look, dir] {
                    const SceneryPainter painter(look);
                    const Canvas picture = part < 3 ? painter.mountains(part) : painter.builds();
                    const std::string name = part < 3 ? "mountain_" + std::to_string(part) + ".png" : "builds.png";
                    // Strips repeat left to right for the parallax scroll.
                    const OutputChecks::Pixels pixels(picture);
                    const OutputChecks::Area whole{0, 0, picture.width(), picture.height()};
                    OutputChecks::repeatsAcross(pixels, whole, "scenery/" + look.name + "/" + name);
                    OutputChecks::covers(pixels, whole, part < 3 ? 0.2f : 0.15f, "scenery/" + look.name + "/" + name);
                    PngFile::write(dir / name, picture);
                    return picture;
                }).share());
        }
        // Clouds and fall are captured by reference, so they must stay unchanged while these jobs
        // run. They are declared before jobs, so if an exception ends the function early, jobs is
        // destroyed first and waits for its threads while both still exist.
        jobs.push_back(std::async(std::launch::async, [index, &look, dir, strips, this, &clouds, &fall] {
            const Canvas sky = SceneryPainter(look).sky();
            PngFile::write(dir / "sky.png", sky);
            // A reviewer's view of the look: sky, ranges and buildings stacked as the game layers them.
            Canvas view(SceneryPainter::stripWidth / 2, 720);
            for (int x = 0; x < view.width(); x += sky.width()) {
                view.blit(sky, x, 0);
            }
            // The clouds rotate with the look: look 0 shows clouds 0 and 1, look 2 shows 2 and 0.
            view.blit(clouds[index % 3], 120, 60);
            view.blit(clouds[(index + 1) % 3], 640, 120);
            for (int range = 0; range < 3; ++range) {
                // get() waits until the strip is finished and rethrows its failure. Ranges go on
                // from back to front, each 300 pixels further left and 60 lower: y is 128, 188 and
                // 248.
                view.blit(strips[static_cast<std::size_t>(range)].get(), -range * 300, 720 - 512 - 80 + range * 60);
            }
            view.blit(strips[3].get(), 0, 720 - 384);
            view.blit(fall[0], 820, 720 - 432);
            PngFile::write(out_ / "preview" / ("scenery_" + look.name + ".png"), view);
        }));
    }
    for (int i = 0; i < 3; ++i) {
        PngFile::write(out_ / "scenery" / ("cloud_" + std::to_string(i) + ".png"), clouds[static_cast<std::size_t>(i)]);
    }
    std::vector<const Canvas*> fallSheet;
    for (std::size_t i = 0; i < fall.size(); ++i) {
        PngFile::write(out_ / "scenery" / "waterfall" / ("frame_" + std::to_string(i) + ".png"), fall[i]);
        fallSheet.push_back(&fall[i]);
    }
    PngFile::write(out_ / "preview" / "waterfall.png", ContactSheet::compose(fallSheet, 6, 144, 432));
    // The strips are not collected here. Each preview job calls get() on its four, so a failed
    // strip also surfaces through this loop.
    for (auto& job : jobs) {
        job.get();
    }
}

void LevelArtWriter::writeLevelSprites() const {
    struct Named {
        std::string name;
        Canvas picture;
    };
    // Each name is the whole path below the output directory, and it serves both as the label in
    // the checks and as the file to write.
    std::vector<Named> pictures;
    const std::pair<std::string, std::vector<Canvas>> enemies[] = {{"hedgehog", LevelPainter::hedgehog()},
                                                                   {"bee", LevelPainter::bee()},
                                                                   {"crab", LevelPainter::crab()},
                                                                   {"snowball", LevelPainter::snowball()}};
    std::vector<const Canvas*> enemySheet;
    for (const auto& [name, frames] : enemies) {
        OutputChecks::cycleChanges(frames, 80, "level/enemy/" + name);
        for (const Canvas& frame : frames) {
            // These pointers refer to the frames in enemies, which does not change. Pointers to
            // the copies in pictures would break as that vector grows.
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
    pictures.push_back({"level/balloon_basket.png", LevelPainter::balloonBasket()});
    for (int i = 0; i < LevelPainter::smallBalloonCount; ++i) {
        pictures.push_back({"level/balloon_small_" + std::to_string(i) + ".png", LevelPainter::smallBalloon(i)});
    }
    pictures.push_back({"level/exam_station.png", LevelPainter::examStation()});
    pictures.push_back({"level/moving_ground.png", LevelPainter::movingGround()});
    // Filled only now that pictures is complete, since it stores the addresses of its elements.
    std::vector<const Canvas*> preview;
    for (const Named& named : pictures) {
        // A star seen edge on is a thin sliver, and the basket sits at the foot of the balloon's
        // canvas; everything else fills a good part of its canvas.
        const bool thin = named.name.find("star/") != std::string::npos || named.name == "level/balloon_basket.png";
        OutputChecks::covers(named.picture, thin ? 0.03f : 0.12f, named.name);
        PngFile::write(out_ / named.name, named.picture);
        preview.push_back(&named.picture);
    }
    PngFile::write(out_ / "preview" / "level_sprites.png", ContactSheet::compose(preview, 8, 216, 288));
    PngFile::write(out_ / "preview" / "level_enemies.png",
                   ContactSheet::compose(enemySheet, 8, LevelPainter::enemySize));
}

void LevelArtWriter::writeTilesets() const {
    std::vector<std::future<Canvas>> jobs;
    for (const ChapterLook& look : ChapterLook::all()) {
        // Each job copies its look, paints and checks the sheet, and only then writes the files,
        // so an exception from a check leaves that look's files unwritten. The sheet is returned
        // for the joint preview.
        jobs.push_back(std::async(std::launch::async, [look, this] {
            Canvas sheet = ChapterTilesetPainter(look).tileset();
            checkTileset(sheet, look.name);
            PngFile::write(out_ / "tiles" / "chapters" / (look.name + ".png"), sheet);
            PngFile::write(out_ / "preview" / ("chapter_" + look.name + ".png"), sampleStretch(sheet, look));
            return sheet;
        }));
    }
    std::vector<Canvas> sheets;
    for (auto& job : jobs) {
        sheets.push_back(job.get());
    }
    // The addresses are taken after the last sheet has been added, because a growing vector may
    // move its canvases.
    std::vector<const Canvas*> preview;
    for (const Canvas& sheet : sheets) {
        preview.push_back(&sheet);
    }
    PngFile::write(out_ / "preview" / "chapter_tilesets.png",
                   ContactSheet::compose(preview, 2, 8 * tileSize, 4 * tileSize));
}

}  // namespace assetgen
