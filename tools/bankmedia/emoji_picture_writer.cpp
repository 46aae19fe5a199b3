/*
 * Turns each emoji into a PNG and then clears the folder of everything this run did not write, so
 * one call must be given the full set; a second call with another set would delete the first one's
 * pictures.
 */
#include "emoji_picture_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "engine/backend/sdl_text_rasterizer.h"
#include "engine/io/image_codec.h"
#include "game/banks/bank_picture.h"
#include "game/banks/emoji_font.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* textFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

EmojiPictureWriter::EmojiPictureWriter()
    : fonts_(std::make_unique<engine::SdlTextRasterizer>(textFont, EmojiFont::defaultPath())) {}

// Defined here, where the rasteriser's header is included: unique_ptr needs the complete type to
// delete it.
EmojiPictureWriter::~EmojiPictureWriter() = default;

int EmojiPictureWriter::write(const std::map<std::string, int>& emojiPixels, const std::string& assetsDir) {
    const fs::path folder = fs::path(assetsDir) / "pictures/emoji";
    fs::create_directories(folder);
    std::set<fs::path> made;
    int failed = 0;
    for (const auto& [e, size] : emojiPixels) {
        const fs::path file = fs::path(assetsDir) / emojiPictureFile(e);
        engine::ImagePtr image = fonts_->emoji(e, size);
        if (!image || image->empty()) {
            std::cerr << "bankmedia: the emoji font draws nothing for \"" << e << "\"\n";
            ++failed;
            continue;
        }
        const engine::Bytes png = engine::encodePng(*image);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Compared by spelling with the folder's entries, so both paths must be built from
        // assetsDir alike. An emoji that failed is not listed, and its old picture goes too.
        made.insert(file);
    }
    for (const auto& entry : fs::directory_iterator(folder))
        if (!made.count(entry.path())) fs::remove(entry.path());
    return failed;
}
