#pragma once
// Renders emoji from the colour emoji font into picture files, through the engine's own SDL_ttf
// rasteriser, so a picture made at build time looks exactly like one the game would draw itself.
#include <map>
#include <memory>
#include <string>

namespace engine {
class TextRasterizer;
}

class EmojiPictureWriter {
public:
    // Square pictures this many pixels high: as large as the panels' largest picture box (the
    // multiple-choice picture, 240 px), so the game only ever scales them down. The font's own
    // bitmaps are 136 px; they are enlarged once here, with a good filter, not at every draw.
    static constexpr int pixels = 256;

    // Throws std::runtime_error when a font cannot be opened.
    EmojiPictureWriter();
    ~EmojiPictureWriter();

    // Writes assetsDir/pictures/emoji/<code points>.png for each emoji, a square as many pixels
    // high as it is mapped to, and removes the pictures there of emoji no bank uses any more.
    // Returns the number of emoji the font could not draw (each is told on stderr; the content
    // check names the question).
    int write(const std::map<std::string, int>& emojiPixels, const std::string& assetsDir);

private:
    std::unique_ptr<engine::TextRasterizer> fonts_;
};
