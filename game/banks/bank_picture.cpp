/*
 * Tells emoji from asset names and turns either into a sprite source or a complaint.
 * isEmojiPicture picks the branch in pictureSprite and checkPicture, and emojiPictureFile gives
 * the path that pictureSprite looks for before it falls back to the font.
 */
#include "game/banks/bank_picture.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/paths.h"
#include "game/banks/emoji_font.h"

bool isEmojiPicture(const std::string& picture) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xF0 would be negative there and
    // never reach 0x80.
    return std::any_of(picture.begin(), picture.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string emojiPictureFile(const std::string& emoji) {
    std::string name;
    for (char32_t c : emojiCodePoints(emoji)) {
        char code[16];
        std::snprintf(code, sizeof code, "%s%x", name.empty() ? "" : "-", static_cast<unsigned>(c));
        name += code;
    }
    return "pictures/emoji/" + name + ".png";
}

std::string pictureSprite(const std::string& picture) {
    if (!isEmojiPicture(picture)) return picture + ".png";
    const std::string file = emojiPictureFile(picture);
    return engine::findAsset(file) ? file : "emoji:" + picture;
}

std::string checkPicture(const std::string& picture) {
    if (isEmojiPicture(picture)) {
        // Built when the first emoji is checked and then kept, so the font file is not read again
        // for each picture.
        static const EmojiFont font;
        if (!font.readable()) return "the emoji font " + std::string(EmojiFont::defaultPath()) + " cannot be read";
        std::string gone = font.missing(picture);
        if (gone.empty()) return "";
        return "\"" + picture + "\" is not an emoji the font can draw (it has no " + gone + ")";
    }
    const bool nameLike = !picture.empty() && std::all_of(picture.begin(), picture.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/' ||
               c == '-';
    });
    // An empty name already fails nameLike, which keeps front() from being called on an empty
    // string.
    if (!nameLike || picture.front() == '/' || picture.find("..") != std::string::npos)
        return "\"" + picture +
               "\" is neither an emoji nor a picture's name (letters, digits, _ and /, like level/heart)";
    if (!engine::findAsset(picture + ".png"))
        return "no picture named \"" + picture + "\" (" + picture + ".png is not among the assets)";
    return "";
}
