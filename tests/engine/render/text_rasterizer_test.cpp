// Text and emoji pictures from the real fonts through SDL_ttf.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Renders text and emoji with the installed rasterizer and judges the pictures by size, ink and
// identity instead of comparing them with stored images. Ink is read from the alpha bytes with
// thresholds, since glyph edges are partly transparent. Most size checks are ranges or comparisons
// between two renderings, which leaves room for font metrics.
const std::string turkish = "Merhaba! Şimdi İleri, ığdır, çöğüş";

// The backend member must be alive whenever text() is called, because text() dereferences the
// global rasterizer without a null check. Each test gets a fresh fixture, and so a fresh backend.
struct TextRasterizerTest : testing::Test {
    HeadlessBackend sdl;
    TextRasterizer& text() { return *textRasterizer(); }
};

// Starts at byte 3 and steps by 4, so it reads just the alpha of each pixel and counts those more
// than half opaque.
int opaquePixels(const Image& img) {
    int n = 0;
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

// Leftmost column with ink in the rows [y0, y1).
int firstInkColumn(const Image& img, int y0, int y1) {
    // Columns are the outer loop, so the first hit is the leftmost one whatever its row. Without
    // ink the result is the width, one past the last column.
    for (int x = 0; x < img.width; ++x)
        for (int y = y0; y < y1; ++y)
            if (img.pixel(x, y)[3] > 128) return x;
    return img.width;
}

TEST_F(TextRasterizerTest, TurkishTextRendersInTheColourAtTheLineHeightOfItsSize) {
    for (int size : {16, 32, 48}) {
        ImagePtr img = text().text(turkish, size, {1, 0, 0, 1}, 0, TextAlign::left);
        ASSERT_TRUE(img);
        EXPECT_GE(img->height, size);
        // For size 32 the height must lie between 32 and 48.
        EXPECT_LE(img->height, size * 3 / 2);
        EXPECT_GT(img->width, size * 10);
        EXPECT_GT(opaquePixels(*img), size * 10);
        for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
            // Fainter edge pixels are skipped, so only nearly solid ink has to be red.
            if (img->rgba[i + 3] > 200) {
                ASSERT_GT(img->rgba[i], 200) << "ink is red";
                ASSERT_LT(img->rgba[i + 1], 50) << "ink is red";
            }
        }
    }
}

TEST_F(TextRasterizerTest, EveryTurkishLetterHasAGlyphOfItsOwn) {
    // A letter the font lacks is drawn as its "missing" box, the same for every such letter.
    ImagePtr missing = text().text("\xEE\x80\x80", 32, {0, 0, 0, 1}, 0, TextAlign::left);  // U+E000
    ASSERT_TRUE(missing);
    for (const char* letter : {"Ş", "ş", "İ", "ı", "Ğ", "ğ", "Ç", "ç", "Ö", "ö", "Ü", "ü"}) {
        ImagePtr img = text().text(letter, 32, {0, 0, 0, 1}, 0, TextAlign::left);
        ASSERT_TRUE(img) << letter;
        // Widths are compared too, since equal bytes alone do not prove equal shape.
        EXPECT_FALSE(img->width == missing->width && img->rgba == missing->rgba) << letter;
    }
    // A font that drew the dotless letter as a plain i would pass the loop above, so the two are
    // compared directly.
    EXPECT_NE(text().text("ı", 32, {0, 0, 0, 1}, 0, TextAlign::left)->rgba,
              text().text("i", 32, {0, 0, 0, 1}, 0, TextAlign::left)->rgba);
}

TEST_F(TextRasterizerTest, WrappingMakesTheTextTallerAndNoWiderThanAsked) {
    // A wrap width of 0 means no wrapping, which makes this the one-line reference height. Line
    // breaks in the text still count, as twoLines shows.
    ImagePtr line = text().text(turkish, 32, {0, 0, 0, 1}, 0, TextAlign::left);
    ImagePtr wrapped = text().text(turkish, 32, {0, 0, 0, 1}, 240, TextAlign::left);
    ASSERT_TRUE(line && wrapped);
    EXPECT_GE(wrapped->height, 2 * line->height);
    EXPECT_LE(wrapped->width, 240);
    ImagePtr twoLines = text().text("Merhaba\nİleri", 32, {0, 0, 0, 1}, 0, TextAlign::left);
    EXPECT_GE(twoLines->height, 2 * line->height - 2);
    // A short text in a wide box is as wide as its words, so it can be aligned in the box.
    ImagePtr word = text().text("Merhaba", 32, {0, 0, 0, 1}, 0, TextAlign::left);
    ImagePtr roomy = text().text("Merhaba", 32, {0, 0, 0, 1}, 600, TextAlign::center);
    EXPECT_LE(roomy->width, word->width);
    EXPECT_GT(roomy->width, word->width - 12);  // the side bearings are cut off
    EXPECT_EQ(roomy->height, word->height);
}

TEST_F(TextRasterizerTest, WrappedLinesAreAlignedWithinTheWidestLine) {
    const std::string words = "Merhaba dünya\nçöğüş";  // the second line is shorter
    // Returns where the ink starts in the upper and lower half of the picture. This works because
    // the text has exactly two lines, one in each half.
    auto lineStart = [&](TextAlign a) {
        ImagePtr img = text().text(words, 32, {0, 0, 0, 1}, 0, a);
        return std::pair{firstInkColumn(*img, 0, img->height / 2), firstInkColumn(*img, img->height / 2, img->height)};
    };
    auto [leftTop, leftBottom] = lineStart(TextAlign::left);
    auto [centerTop, centerBottom] = lineStart(TextAlign::center);
    auto [rightTop, rightBottom] = lineStart(TextAlign::right);
    EXPECT_LE(std::abs(leftBottom - leftTop), 3);
    // If the second line is 60 pixels shorter, centring moves its start by about 30 and right
    // alignment by about 60, hence the rising order. The first line is the widest and stays put.
    EXPECT_GT(centerBottom, leftBottom + 10);
    EXPECT_GT(rightBottom, centerBottom + 10);
    EXPECT_LE(std::abs(rightTop - leftTop), 3);
}

TEST_F(TextRasterizerTest, TheSameTextIsRasterisedOnce) {
    ImagePtr a = text().text("Puan: 20", 24, {0, 0, 0, 1}, 0, TextAlign::left);
    // Compares pointers, not pixels: the same request must return the very same picture, while
    // another colour or text must not.
    EXPECT_EQ(a, text().text("Puan: 20", 24, {0, 0, 0, 1}, 0, TextAlign::left));
    EXPECT_NE(a, text().text("Puan: 20", 24, {1, 0, 0, 1}, 0, TextAlign::left));
    EXPECT_NE(a, text().text("Puan: 25", 24, {0, 0, 0, 1}, 0, TextAlign::left));
    // Empty text has no picture, so callers must be ready for null.
    EXPECT_EQ(text().text("", 24, {0, 0, 0, 1}, 0, TextAlign::left), nullptr);
}

TEST_F(TextRasterizerTest, EmojiAreSquareColourPictures) {
    for (const char* e : {"⭐", "🍎", "❤️"}) {
        ImagePtr img = text().emoji(e, 64);
        ASSERT_TRUE(img) << e;
        EXPECT_EQ(img->width, 64);
        EXPECT_EQ(img->height, 64);
        int coloured = 0;
        for (std::size_t i = 0; i < img->rgba.size(); i += 4) {
            int r = img->rgba[i], g = img->rgba[i + 1], b = img->rgba[i + 2];
            // Counts solid pixels whose strongest and weakest channels differ by more than 80.
            // Grey or black glyphs have almost no spread, so they miss the 512 pixels required.
            if (img->rgba[i + 3] > 200 && std::max({r, g, b}) - std::min({r, g, b}) > 80) ++coloured;
        }
        EXPECT_GT(coloured, 64 * 64 / 8) << e;
    }
}

}  // namespace
