// Sprites from picture files and emoji, as scene files name them.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/image_codec.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Each test works on a temporary asset folder, listed ahead of the existing asset roots, that
// holds one good picture and one file that is no picture. Sprites are reached either by name
// through loadSprite or from JSON through readField, where bindError turns a thrown BindError into
// its text. The root list and the sprite cache outlive a single test, so set-up saves the roots
// and clears the cache, and tear-down puts the roots back and clears the cache again.
struct SpriteTest : testing::Test {
    TempFolder assets;
    TestBindContext ctx;
    std::vector<std::string> savedRoots;

    void SetUp() override {
        savedRoots = assetRoots();
        assetRoots().insert(assetRoots().begin(), assets.path.string());
        // Tests reuse the same file names, so a picture kept from an earlier test could already be
        // decoded and break the check that loading alone decodes nothing.
        clearSpriteCache();
        // Opening an output file creates no folders, so these must exist before writePng runs.
        std::filesystem::create_directories(assets.path / "player/girl/0");
        writePng("player/girl/0/frame_00.png", *solidImage(64, 128, 0x336699ff));
        std::ofstream(assets.path / "broken.png") << "not a picture";
    }
    void TearDown() override {
        assetRoots() = savedRoots;
        clearSpriteCache();
    }
    // Binary mode keeps PNG bytes that look like line ends unchanged. The stream is a temporary,
    // so the file is closed and complete when this returns.
    void writePng(const std::string& name, const Image& img) {
        Bytes png = encodePng(img);
        std::ofstream(assets.path / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // An empty result means the value was accepted. No expected message is found in it, so a bad
    // value that loads fails its case.
    std::string bindError(const Json& j) {
        Sprite s;
        try {
            readField(j, s, ctx);
        } catch (const BindError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SpriteTest, APictureFileIsFoundInTheAssetFoldersDecodedAndShared) {
    Sprite s = loadSprite("player/girl/0/frame_00.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s.image->width, 64);
    EXPECT_EQ(s.image->height, 128);
    // Colours are packed red, green, blue, alpha, so byte 2 of 0x336699ff is the blue 0x99.
    EXPECT_EQ(s.image->pixel(10, 10)[2], 0x99);
    EXPECT_EQ(s.source, "player/girl/0/frame_00.png");
    EXPECT_EQ(s.worldSize(), (Vec2{0.64f, 1.28f}));
    EXPECT_EQ(loadSprite("player/girl/0/frame_00.png").image, s.image);
}

TEST_F(SpriteTest, APictureIsSizedFromItsHeaderAtLoadAndDecodedOnFirstUse) {
    Sprite s = loadSprite("player/girl/0/frame_00.png");
    // This must come before any use of -> on the image, because that is what decodes it; width()
    // and height() answer without it.
    EXPECT_EQ(s.image.decodedIfKept(), nullptr);
    EXPECT_EQ(s.image.width(), 64);
    EXPECT_EQ(s.image.height(), 128);
    EXPECT_EQ(s.image->pixel(10, 10)[2], 0x99);
    EXPECT_NE(s.image.decodedIfKept(), nullptr);

    // A file whose header is whole but whose pixels are cut short loads, and shows as nothing
    // of the size it promised.
    Bytes png = encodePng(*solidImage(40, 30, 0xff0000ff));
    // A PNG states its size at the very start, so half the bytes still give 40 by 30.
    png.resize(png.size() / 2);
    std::ofstream(assets.path / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    LogCapture log;
    Sprite cut = loadSprite("cut.png");
    EXPECT_EQ(cut.worldSize(), (Vec2{0.4f, 0.3f}));
    ASSERT_EQ(cut.image->width, 40);
    EXPECT_EQ(cut.image->height, 30);
    // Alpha 0 at the centre, although the picture written was opaque red.
    EXPECT_EQ(cut.image->pixel(20, 15)[3], 0);
}

TEST_F(SpriteTest, SceneFilesNameASpriteByFileOrWithItsPixelsPerUnit) {
    Sprite plain, dense;
    readField(Json("player/girl/0/frame_00.png"), plain, ctx);
    readField(Json{{"source", "player/girl/0/frame_00.png"}, {"pixelsPerUnit", 64}}, dense, ctx);
    EXPECT_EQ(plain.pixelsPerUnit, 100);
    EXPECT_EQ(dense.pixelsPerUnit, 64);
    // The density belongs to the sprite, not the image, so both share one picture: at 64 pixels
    // per unit, 64 by 128 pixels measure 1 by 2 units.
    EXPECT_EQ(dense.image, plain.image);
    EXPECT_EQ(dense.worldSize(), (Vec2{1, 2}));
    // Starts from a filled sprite, so null has to clear it and not just leave it alone.
    Sprite none = plain;
    readField(Json(nullptr), none, ctx);
    EXPECT_FALSE(none);
}

TEST_F(SpriteTest, BadSpritesAreLoadErrorsThatSayWhy) {
    struct Case {
        Json value;
        std::string message;
    };
    // Each message is a fragment to be found anywhere in the error. The densities 0 and 10001 sit
    // just outside the accepted range.
    const Case cases[] = {
        {"player/girl/0/frame_99.png", "sprite file not found: \"player/girl/0/frame_99.png\""},
        {"broken.png", "not a readable picture: \"broken.png\""},
        {Json{{"source", "nowhere.png"}}, "\"nowhere.png\""},
        {Json{{"pixelsPerUnit", 50}}, "needs a \"source\""},
        {Json{{"source", "player/girl/0/frame_00.png"}, {"pixelsPerUnit", 0}}, "pixelsPerUnit must be above 0"},
        {Json{{"source", "player/girl/0/frame_00.png"}, {"pixelsPerUnit", 10001}}, "at most 10000"},
        {Json{{"source", "player/girl/0/frame_00.png"}, {"pivot", 1}}, "no \"pivot\""},
        {42, "expected a sprite"},
        {"emoji:", "needs a character"},
    };
    for (auto& c : cases)
        EXPECT_NE(bindError(c.value).find(c.message), std::string::npos)
            << c.value.dump() << ": " << bindError(c.value);
}

TEST_F(SpriteTest, EmojiWithoutAFontShowAPlaceholderAndSaySoOnce) {
    // The placeholder appears only while no text rasterizer is set, so one left over from
    // elsewhere would make the checks below meaningless.
    ASSERT_EQ(textRasterizer(), nullptr);
    LogCapture log;
    Sprite a = loadSprite("emoji:⭐");
    Sprite b = loadSprite("emoji:🍎");
    ASSERT_TRUE(a && b);
    EXPECT_GT(a.image->width, 0);
    // The centre must be opaque, so a missing font still leaves something to see.
    EXPECT_EQ(a.image->pixel(a.image->width / 2, a.image->height / 2)[3], 255);
    EXPECT_LE(log.lines().size(), 1u);  // once for the whole run, so maybe earlier

    // With a font, the same name gives the real picture: the placeholder was not kept.
    HeadlessBackend sdl;
    Sprite real = loadSprite("emoji:⭐");
    EXPECT_NE(real.image, a.image);
    EXPECT_EQ(real.image->height, 128);
    EXPECT_EQ(loadSprite("emoji:⭐").image, real.image);
    // At the default 100 pixels per unit, 1.28 units each way means the picture is 128 pixels wide
    // as well as high.
    EXPECT_EQ(real.worldSize(), (Vec2{1.28f, 1.28f}));
}

}  // namespace
