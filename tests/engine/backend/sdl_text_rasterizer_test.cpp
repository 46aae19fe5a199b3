// The desktop's text pictures: the bank pictures are drawn at build time, so a machine without the
// colour emoji font still shows every text and only leaves out an emoji that has no built picture.
#include "engine/backend/sdl_text_rasterizer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

TEST(SdlTextRasterizer, WithoutTheEmojiFontTextsAreDrawnAndEmojiLeftOutWithOneLogLine) {
    engine::LogCapture log;
    engine::SdlTextRasterizer r("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/nonexistent/NotoColorEmoji.ttf");
    EXPECT_TRUE(r.text("Güneş", 24, engine::Color{1, 1, 1, 1}, 0, engine::TextAlign::left));
    EXPECT_FALSE(r.emoji("🍎", 64));
    EXPECT_FALSE(r.emoji("🍌", 64));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the emoji font /nonexistent/NotoColorEmoji.ttf cannot be opened"), std::string::npos)
        << lines[0];
}

}  // namespace
