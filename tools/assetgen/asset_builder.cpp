/*
 * Draws the game's pictures, synthesises its sounds and writes them all under one output folder.
 * The public methods share nothing but that folder's path, so each can run without the others,
 * except that the stamp belongs after all of them. Players take the longest path: parallel jobs
 * each draw, check and write one set of clothes, then the calling thread compares the sets, writes
 * the icons and lays out the contact sheets from the frames still in memory. Elsewhere a picture
 * or tune that has an output check passes through it before it is written.
 */
#include "asset_builder.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <vector>

#include "character_checks.h"
#include "character_painter.h"
#include "contact_sheet.h"
#include "icon_painter.h"
#include "level_art_writer.h"
#include "menu_painter.h"
#include "music_synth.h"
#include "output_checks.h"
#include "png_file.h"
#include "sound_synth.h"
#include "swatch_painter.h"
#include "tile_painter.h"
#include "ui_painter.h"

namespace assetgen {

// One set of clothes of one gender, all frames: the three layer pictures as the files hold
// them (body and hair light, to be tinted) and the whole figure with the default colours.
struct LayeredSet {
    CharacterLook::Gender gender;
    int clothes;
    // The next four vectors run in step: index i is pose frame i in each, and each ends up with
    // CharacterPose::frameCount pictures.
    std::vector<Canvas> body;
    std::vector<Canvas> hair;
    std::vector<Canvas> clothing;
    // Composed from the tinted layers; the checks, the numbered frame folders and the player sheet
    // use these, not the light layers.
    std::vector<Canvas> dressed;
    std::vector<Canvas> styles;  // the contact sheet's row of this set
};

namespace {

// The position in the vector becomes the file's number, so the order of frames is part of the
// output: index 7 is frame_07.png. Even a 20-digit index needs only 31 of the 32 bytes, with the
// closing zero.
void writeFrames(const std::filesystem::path& dir, const std::vector<Canvas>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%02zu.png", i);
        PngFile::write(dir / name, frames[i]);
    }
}

// Skin and hair colours to try the layers with on the contact sheets: the five of each that the
// style panel offers (content/prefabs/playerElements.json), paired in order.
const LayerTints sheetTints[] = {
    {Rgba::hex(0xf7c59f), Rgba::hex(0x8d5a34)}, {Rgba::hex(0xfde3cf), Rgba::hex(0x3f3f46)},
    {Rgba::hex(0xd9a06f), Rgba::hex(0xf2cf6b)}, {Rgba::hex(0xa86d44), Rgba::hex(0xd9602b)},
    {Rgba::hex(0x6e4630), Rgba::hex(0x7b4fd0)},
};
// Standing, walking and climbing: the frames the style sheet shows.
constexpr int sheetPoses[] = {22, 3, 17};
// Must stay the same frame as the first of sheetPoses if the sheet and the preview are to show the
// same still.
constexpr std::size_t standingFrame = 22;  // the still of the menu's preview

// Runs on a thread of its own, once for each pair of gender and clothes. Jobs of one gender share
// a folder, so whatever is written here must either carry the clothes number in its path or be
// left to a single job.
LayeredSet drawLayeredSet(const std::filesystem::path& out, CharacterLook::Gender gender, int clothes) {
    const CharacterPainter painter(CharacterLook::of(gender, clothes));
    const LayerTints tints = CharacterLook::defaultTints(gender);
    const std::string what = CharacterLook::folderName(gender) + "/clothes_" + std::to_string(clothes);
    LayeredSet set{gender, clothes, {}, {}, {}, {}, {}};
    for (int i = 0; i < CharacterPose::frameCount; ++i) {
        const CharacterPose pose = CharacterPose::forFrame(i);
        // Empty tints here give the light layers that go to the files; the default tints are used
        // only for the dressed figure below.
        const CharacterLayers light = painter.frame(pose, true, {});
        set.body.push_back(light.layer(CharacterLayer::body));
        set.hair.push_back(light.layer(CharacterLayer::hair));
        set.clothing.push_back(light.layer(CharacterLayer::clothes));
        set.dressed.push_back(painter.frame(pose, true, tints).composite());
        // The figure put together from layers is compared with the same pose drawn with the flag
        // off, so a fault in the split into layers shows up at the frame where it happens.
        CharacterChecks::layersMatchWhole(set.dressed.back(), painter.frame(pose, false, tints).composite(),
                                          what + " frame " + std::to_string(i));
    }
    // First frame and count: the walk is frames 0 to 7 and the climb 16 to 21. Both need the whole
    // vector, so they come after the drawing loop, and before this set's first file is written.
    OutputChecks::cycleMoves(set.dressed, 0, 8, what + " walk");
    OutputChecks::cycleMoves(set.dressed, 16, 6, what + " climb");
    for (int i = 0; i < CharacterPose::frameCount; ++i) {
        OutputChecks::standsInFrame(set.dressed[static_cast<std::size_t>(i)], what + " frame " + std::to_string(i));
    }
    // Each set writes its own files, so the PNG encoding runs side by side as well.
    const std::filesystem::path dir = out / "player" / CharacterLook::folderName(gender);
    const std::string name = "clothes_" + std::to_string(clothes);
    writeFrames(dir / name, set.clothing);
    PngFile::write(dir / "preview" / (name + ".png"), set.clothing[standingFrame]);
    // Only one job for each gender may write these, or several threads would write the same files
    // at once.
    if (clothes == 0) {
        // Body and hair are the same under every set of clothes (writePlayers checks it).
        writeFrames(dir / "body", set.body);
        writeFrames(dir / "hair", set.hair);
        PngFile::write(dir / "preview" / "body.png", set.body[standingFrame]);
        PngFile::write(dir / "preview" / "hair.png", set.hair[standingFrame]);
    }
    // The whole-figure frame sets that came before the layers, kept while scenes still name them.
    if (clothes < 3) {
        // Gives the folders 0, 1 and 2 beside the clothes_N ones; higher sets have no such folder.
        writeFrames(dir / std::to_string(clothes), set.dressed);
    }
    // Colours outside, poses inside: five tints by three poses make 15 pictures, each run of three
    // sharing one colouring. The styles sheet takes its column count from the same two arrays, so
    // one set fills exactly one row.
    for (const LayerTints& sample : sheetTints) {
        for (int pose : sheetPoses) {
            set.styles.push_back(painter.frame(CharacterPose::forFrame(pose), true, sample).composite());
        }
    }
    return set;
}

}  // namespace

AssetBuilder::AssetBuilder(std::filesystem::path outDir) : out_(std::move(outDir)) {}

// Works in two stages because the comparison of body and hair needs every set of a gender at once.
// By then the jobs have already written their files, so a difference is found after the writing,
// not before it.
void AssetBuilder::writePlayers() const {
    // Eight independent sets (two genders, four clothes): drawing them side by side keeps the
    // build step short.
    constexpr CharacterLook::Gender genders[] = {CharacterLook::Gender::girl, CharacterLook::Gender::boy};
    std::vector<std::future<LayeredSet>> jobs;
    for (const auto gender : genders) {
        for (int clothes = 0; clothes < CharacterLook::clothesCount; ++clothes) {
            // The async policy forces a thread for each job, where the default could put the work
            // off until get(). The folder path is copied into the job.
            jobs.push_back(std::async(std::launch::async, drawLayeredSet, out_, gender, clothes));
        }
    }
    std::vector<LayeredSet> sets;
    for (auto& job : jobs) {
        // Collecting in launch order, not in order of finishing, keeps the girl's sets first and
        // the boy's after them, which the index below relies on. An exception from a job comes out
        // here, and the remaining futures then wait for their jobs as they are destroyed.
        sets.push_back(job.get());
    }
    for (const LayeredSet& set : sets) {
        const std::string gender = CharacterLook::folderName(set.gender);
        // The clothes 0 set of the same gender: with four sets of clothes, index 0 for the girl
        // and 4 for the boy. Changing the order of genders above would break this.
        const LayeredSet& first = sets[set.gender == CharacterLook::Gender::girl ? 0 : CharacterLook::clothesCount];
        // One body and one hair picture serve every set of clothes.
        for (std::size_t i = 0; i < set.body.size(); ++i) {
            const std::string what = gender + " frame " + std::to_string(i) + ": the ";
            CharacterChecks::samePicture(set.body[i], first.body[i],
                                         what + "body differs under clothes " + std::to_string(set.clothes));
            CharacterChecks::samePicture(set.hair[i], first.hair[i],
                                         what + "hair differs over clothes " + std::to_string(set.clothes));
        }
    }
    for (const auto gender : genders) {
        const CharacterLook look = CharacterLook::of(gender, 0);
        PngFile::write(out_ / "player" / CharacterLook::folderName(gender) / "icon.png",
                       CharacterPainter(look).icon(CharacterLook::defaultTints(gender)));
    }
    writePlayerSheets(sets);
}

// Gathers pointers into the sets rather than copying canvases, so the sets must stay unchanged and
// alive until all three sheets are written.
void AssetBuilder::writePlayerSheets(const std::vector<LayeredSet>& sets) const {
    // Every frame of clothes 0 of both genders, as the game shows them with the default colours.
    std::vector<const Canvas*> frames;
    // Every set of clothes (a row each), standing, walking and climbing, with each sample skin
    // and hair colour: what a child can put together on the style panel.
    std::vector<const Canvas*> styles;
    // The layer pictures themselves, as the files hold them: body, hair, then every clothes.
    std::vector<const Canvas*> layers;
    for (const LayeredSet& set : sets) {
        if (set.clothes == 0) {
            for (const Canvas& frame : set.dressed) {
                frames.push_back(&frame);
            }
        }
        for (const Canvas& c : set.styles) {
            styles.push_back(&c);
        }
    }
    // One row for each gender within each pose. Clothes 0 comes first among a gender's sets, so
    // its body and hair open the row and the clothes follow: 2 + 4 cells with four sets, over six
    // rows.
    for (const int frame : {22, 5, 18}) {
        for (const LayeredSet& set : sets) {
            const auto f = static_cast<std::size_t>(frame);
            if (set.clothes == 0) {
                layers.push_back(&set.body[f]);
                layers.push_back(&set.hair[f]);
            }
            layers.push_back(&set.clothing[f]);
        }
    }
    const auto sheet = [this](const char* name, const std::vector<const Canvas*>& cells, int columns) {
        PngFile::write(out_ / "preview" / name, ContactSheet::compose(cells, columns, CharacterPainter::frameSize));
    };
    // std::cref keeps the vector of pointers from being copied. The vectors outlive the threads:
    // both futures are waited for below, and if the call between throws, their destructors wait
    // before the vectors go.
    auto a = std::async(std::launch::async, sheet, "player_sheet.png", std::cref(frames), 12);
    auto b = std::async(std::launch::async, sheet, "player_styles.png", std::cref(styles),
                        static_cast<int>(std::size(sheetTints) * std::size(sheetPoses)));
    // The third sheet is made on this thread while the other two are under way.
    sheet("player_layers.png", layers, 2 + CharacterLook::clothesCount);
    a.get();
    b.get();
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
    // Kept in a variable so that the samples checked are the very ones written.
    const Wave loop = SoundSynth::examLoop();
    OutputChecks::loopsSeamlessly(loop, "exam_loop.wav");
    loop.write(dir / "exam_loop.wav");
    SoundSynth::jump().write(dir / "jump.wav");
}

void AssetBuilder::writeMusic() const {
    const std::filesystem::path dir = out_ / "music";
    const Wave menu = MusicSynth::menuTune();
    OutputChecks::loopsSeamlessly(menu, "music/menu.wav");
    menu.write(dir / "menu.wav");
    const Wave level = MusicSynth::levelTune();
    // The label names the folder too, to tell this tune from the sounds in a message.
    OutputChecks::loopsSeamlessly(level, "music/level.wav");
    level.write(dir / "level.wav");
}

void AssetBuilder::writeIcons() const {
    for (int size : IconPainter::sizes()) {
        const Canvas icon = IconPainter::icon(size);
        OutputChecks::covers(icon, 0.8f, "icon");
        // The size appears only in the folder, 48 giving 48x48; the file name is the same for each
        // size.
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        PngFile::write(out_ / "icons/hicolor" / name / "apps/bilgiyolu.png", icon);
    }
}

void AssetBuilder::writeLevelArt() const { LevelArtWriter(out_).write(); }
void AssetBuilder::writeMenu() const {
    const std::filesystem::path dir = out_ / "menu";
    // The panorama is by far the largest picture: it is drawn while the small ones are.
    auto panorama = std::async(std::launch::async, [] { return MenuPainter::panorama(); });
    PngFile::write(dir / "title.png", MenuPainter::title());
    PngFile::write(dir / "play.png", MenuPainter::playButton());
    for (const MenuPainter::Icon icon : MenuPainter::icons()) {
        PngFile::write(dir / ("button_" + MenuPainter::iconName(icon) + ".png"), MenuPainter::roundButton(icon));
    }
    PngFile::write(dir / "panel.png", MenuPainter::panel());
    PngFile::write(dir / "panel_small.png", MenuPainter::smallPanel());
    PngFile::write(dir / "panel_guide.png", MenuPainter::guidePanel());
    PngFile::write(dir / "close.png", MenuPainter::closeButton());
    // The flag chooses the direction: false for previous, true for next.
    PngFile::write(dir / "previous.png", MenuPainter::arrowButton(false));
    PngFile::write(dir / "next.png", MenuPainter::arrowButton(true));
    PngFile::write(dir / "tab.png", MenuPainter::tab());
    PngFile::write(dir / "wide_button.png", MenuPainter::wideButton());
    PngFile::write(dir / "gender_halo.png", MenuPainter::genderHalo());
    PngFile::write(dir / "girl.png", MenuPainter::genderFace(true));
    PngFile::write(dir / "boy.png", MenuPainter::genderFace(false));
    PngFile::write(dir / "stage.png", MenuPainter::stage());
    PngFile::write(dir / "field.png", MenuPainter::field());
    PngFile::write(dir / "toggle_box.png", MenuPainter::toggleBox());
    PngFile::write(dir / "toggle_check.png", MenuPainter::toggleCheck());
    PngFile::write(dir / "level.png", MenuPainter::levelButton());
    PngFile::write(dir / "keyboard.png", MenuPainter::keyboardGuide());
    PngFile::write(dir / "certificate.png", MenuPainter::certificate());
    PngFile::write(dir / "seal.png", MenuPainter::seal());
    // Blocks until the panorama is done; both background files are cut from this one picture, so
    // it is drawn only once.
    const Canvas wide = panorama.get();
    PngFile::write(dir / "background_0.png", MenuPainter::half(wide, 0));
    PngFile::write(dir / "background_1.png", MenuPainter::half(wide, 1));
}

void AssetBuilder::writeColours() const {
    std::vector<Canvas> swatches;
    for (const SwatchPainter::Swatch& s : SwatchPainter::swatches()) {
        swatches.push_back(SwatchPainter::swatch(s));
        OutputChecks::covers(swatches.back(), 0.7f, "colours/" + s.name + ".png");
        PngFile::write(out_ / "colours" / (s.name + ".png"), swatches.back());
    }
    // Pointers are taken in a second pass, once the vector has stopped growing: push_back may move
    // the canvases and would leave earlier pointers dangling.
    std::vector<const Canvas*> sheet;
    for (const Canvas& c : swatches) sheet.push_back(&c);
    PngFile::write(out_ / "preview/colours.png", ContactSheet::compose(sheet, 6, SwatchPainter::pixels));
}

void AssetBuilder::writeStamp() const {
    // Truncating and writing again renews the file's time even though the text is the same in each
    // run. The folder must exist, since ofstream does not create one.
    std::ofstream stamp(out_ / "assets.stamp", std::ios::trunc);
    stamp << "generated\n";
    // A failed open also leaves the stream in a failed state, so this one test covers the open and
    // the insertion.
    if (!stamp) {
        throw std::runtime_error("cannot write the stamp file");
    }
}

}  // namespace assetgen
