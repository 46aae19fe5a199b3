#pragma once
// Which characters the colour emoji font draws, read from the font file's character map, so the
// content check can tell a teacher that a picture would come out as an empty box. The game itself
// draws emoji through the engine; this only reads the table.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The characters of a UTF-8 text; a broken sequence gives U+FFFD, which no emoji font has.
std::vector<char32_t> emojiCodePoints(const std::string& utf8);

class EmojiFont {
public:
    // The Noto Color Emoji file the game draws with.
    static const char* defaultPath();
    // Reads the character map of the TrueType file at `path`; an unreadable file draws nothing.
    explicit EmojiFont(const std::string& path = defaultPath());

    bool readable() const { return !codes_.empty(); }
    bool has(char32_t code) const { return codes_.count(code) != 0; }
    // "" when every character of the UTF-8 text is drawn (joiners and variation selectors
    // need no picture of their own), else what is missing.
    std::string missing(const std::string& utf8) const;

private:
    std::set<char32_t> codes_;
};
