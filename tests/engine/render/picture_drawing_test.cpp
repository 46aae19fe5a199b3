// How the SDL renderer draws pictures: scenery by bands of clear, solid and see-through rows,
// file pictures decoded for their upload only, and textures let go once unseen for a while.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend/sdl_renderer.h"
#include "engine/core/paths.h"
#include "engine/io/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr Color background{0, 0, 1, 1};

// A strip as the scenery strips are: 20 clear rows, 20 rows of half-seen red, 24 solid green
// rows; columns 0-3 of the middle and bottom rows are marked. With `ridge`, the red rows are a
// slope instead: clear above a line rising to the right, solid red below it.
// `blendedWhole` puts one pixel an alpha step off clear or solid in every 32-pixel block of
// every row, so nothing is clear or solid and the picture is drawn the way every picture was
// drawn before bands: blended whole.
ImagePtr strip(bool blendedWhole, bool ridge = false) {
    const int w = ridge ? 128 : 64, h = 64;
    auto img = std::make_shared<Image>();
    img->width = w;
    img->height = h;
    img->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &img->rgba[static_cast<std::size_t>(y * w + x) * 4];
            if (y >= 20 && y < 40) {
                if (!ridge)
                    p[0] = 255, p[3] = 128;
                else if (y > 40 - x / 6)
                    p[0] = 255, p[3] = 255;
                else if (y == 40 - x / 6)
                    p[0] = 255, p[3] = 100;
            }
            if (y >= 40) p[1] = 255, p[3] = 255;
            if (y >= 20 && x < 4) p[2] = 255;
        }
    if (blendedWhole)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; x += 32) {
                std::uint8_t& a = img->rgba[static_cast<std::size_t>(y * w + x) * 4 + 3];
                a = a == 0 ? 1 : a == 255 ? 254 : a;
            }
    return img;
}

struct PictureDrawingTest : testing::Test {
    HeadlessBackend sdl;

    Image draw(const ImagePtr& picture, Vec2 center, Vec2 size, bool flipX, bool flipY, Color tint) {
        Renderer* r = renderer();
        r->beginFrame(background);
        r->drawImage(picture, center, size, 0, flipX, flipY, tint);
        r->endFrame();
        return r->capture();
    }
};

TEST_F(PictureDrawingTest, BandsDrawTheSamePixelsAsBlendingTheWholePicture) {
    struct Case {
        const char* what;
        Vec2 center, size;
        bool flipX, flipY;
        Color tint;
        bool ridge = false;
    };
    const Case cases[] = {
        {"as it is", {640, 360}, {64, 64}, false, false, {1, 1, 1, 1}},
        {"scaled up", {600.5f, 300}, {160, 200}, false, false, {1, 1, 1, 1}},
        {"scaled down", {100, 100}, {48, 40}, false, false, {1, 1, 1, 1}},
        {"mirrored both ways", {640, 360}, {128, 96}, true, true, {1, 1, 1, 1}},
        {"tinted and faded", {640, 360}, {128, 128}, false, true, {1, 0.5f, 1, 0.6f}},
        {"far larger than the screen", {640, 360}, {4000, 4000}, false, false, {1, 1, 1, 1}},
        {"a ridge", {640, 360}, {128, 64}, false, false, {1, 1, 1, 1}, true},
        {"a ridge mirrored", {640, 360}, {128, 64}, true, true, {1, 1, 1, 1}, true},
        {"a ridge faded", {640, 360}, {128, 64}, true, false, {1, 1, 1, 0.7f}, true},
    };
    for (const Case& c : cases) {
        Image banded = draw(strip(false, c.ridge), c.center, c.size, c.flipX, c.flipY, c.tint);
        Image whole = draw(strip(true, c.ridge), c.center, c.size, c.flipX, c.flipY, c.tint);
        ASSERT_FALSE(banded.empty());
        // Where parts meet on screen (rows 20 and 40, and every 32nd row and column). A part's
        // edge texel is filtered against itself rather than its neighbour, so within a texel and
        // a half of an edge a scaled picture may differ; everywhere else it is the same to a few
        // steps of rounding.
        int w = c.ridge ? 128 : 64;
        float perRow = std::fabs(c.size.y) / 64, top = c.center.y - std::fabs(c.size.y) / 2;
        float perColumn = std::fabs(c.size.x) / w, left = c.center.x - std::fabs(c.size.x) / 2;
        bool scaled = perRow != 1 || perColumn != 1;
        auto nearAnEdge = [&](int at, float start, float per, int texels, bool mirrored, std::vector<int> edges) {
            if (!scaled) return false;
            for (int k = 0; k <= texels; k += 32) edges.push_back(k);
            for (int e : edges) {
                float p = start + (mirrored ? texels - e : e) * per;
                if (std::fabs(at + 0.5f - p) <= 1.5f * per + 1) return true;
            }
            return false;
        };
        int worst = 0, checked = 0;
        for (int y = 0; y < banded.height; ++y) {
            if (nearAnEdge(y, top, perRow, 64, c.flipY, {20, 40})) continue;
            for (int x = 0; x < banded.width; ++x) {
                if (nearAnEdge(x, left, perColumn, w, c.flipX, {})) continue;
                Rgba a = pixelAt(banded, x, y), b = pixelAt(whole, x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                ++checked;
            }
        }
        EXPECT_LE(worst, 6) << c.what;
        EXPECT_GT(checked, 0) << c.what;
    }
    // And the pixels themselves: clear rows leave the background, solid ones cover it.
    Image plain = draw(strip(false), {640, 360}, {64, 64}, false, false, {1, 1, 1, 1});
    EXPECT_TRUE(near(pixelAt(plain, 640, 328 + 10), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(plain, 640, 328 + 30), 128, 0, 127));
    EXPECT_TRUE(near(pixelAt(plain, 640, 328 + 50), 0, 255, 0));
    EXPECT_TRUE(near(pixelAt(plain, 609, 328 + 50), 0, 255, 255));
    Image flipped = draw(strip(false), {640, 360}, {64, 64}, true, true, {1, 1, 1, 1});
    EXPECT_TRUE(near(pixelAt(flipped, 640, 328 + 10), 0, 255, 0));
    EXPECT_TRUE(near(pixelAt(flipped, 640, 328 + 60), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(flipped, 608 + 62, 328 + 10), 0, 255, 255));
    Image faded = draw(strip(false), {640, 360}, {64, 64}, false, false, {1, 1, 1, 0.5f});
    EXPECT_TRUE(near(pixelAt(faded, 640, 328 + 50), 0, 128, 127));
}

struct FilePictureTest : PictureDrawingTest {
    TempFolder assets;
    std::vector<std::string> savedRoots;
    void SetUp() override {
        savedRoots = assetRoots();
        assetRoots().insert(assetRoots().begin(), assets.path.string());
        clearSpriteCache();
        Bytes png = encodePng(*strip(false));
        std::ofstream(assets.path / "strip.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override {
        assetRoots() = savedRoots;
        clearSpriteCache();
    }
    Image drawPicture(const SpriteImage& picture) {
        Renderer* r = renderer();
        r->beginFrame(background);
        r->drawPicture(picture, {640, 360}, {64, 64}, 0, false, false, {1, 1, 1, 1});
        r->endFrame();
        return r->capture();
    }
    void emptyFrames(int n) {
        for (int i = 0; i < n; ++i) {
            renderer()->beginFrame(background);
            renderer()->endFrame();
        }
    }
};

TEST_F(FilePictureTest, AFilePictureIsDecodedForItsUploadOnlyAndLetGoWhenUnseen) {
    auto* sdlRenderer = dynamic_cast<SdlRenderer*>(renderer());
    ASSERT_NE(sdlRenderer, nullptr);
    Sprite s = loadSprite("strip.png");
    EXPECT_EQ(s.image.decodedIfKept(), nullptr);  // sized from its header alone
    EXPECT_EQ(s.worldSize(), (Vec2{0.64f, 0.64f}));
    int before = sdlRenderer->cachedTextures();

    Image first = drawPicture(s.image);
    EXPECT_TRUE(near(pixelAt(first, 640, 328 + 50), 0, 255, 0));
    EXPECT_TRUE(near(pixelAt(first, 640, 328 + 10), 0, 0, 255));
    EXPECT_EQ(s.image.decodedIfKept(), nullptr);  // the texture holds the pixels now
    EXPECT_EQ(sdlRenderer->cachedTextures(), before + 1);

    emptyFrames(SdlRenderer::framesKeptUnseen / 2);
    drawPicture(s.image);  // seen again: kept
    emptyFrames(SdlRenderer::framesKeptUnseen - 1);
    EXPECT_EQ(sdlRenderer->cachedTextures(), before + 1);
    emptyFrames(1);
    EXPECT_EQ(sdlRenderer->cachedTextures(), before);

    // Needed again later, it is decoded again.
    Image again = drawPicture(s.image);
    EXPECT_TRUE(near(pixelAt(again, 640, 328 + 50), 0, 255, 0));

    // Once something reads its pixels, they stay, and drawing shares them.
    EXPECT_EQ(s.image->width, 64);
    ASSERT_NE(s.image.decodedIfKept(), nullptr);
    EXPECT_TRUE(near(pixelAt(drawPicture(s.image), 640, 328 + 50), 0, 255, 0));
}

}  // namespace
