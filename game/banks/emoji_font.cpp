/*
 * Collects the code points that a TrueType font maps and tells whether a UTF-8 text can be drawn
 * with them. The constructor finds the cmap table and fills codes_ from one subtable, format 12 if
 * present, else format 4; after that codes_ does not change. missing splits a text with
 * emojiCodePoints and looks each character up. A file that cannot be opened or has no cmap leaves
 * codes_ empty, which readable reports.
 */
#include "game/banks/emoji_font.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Reads n bytes with the most significant first, as TrueType stores numbers. Past the end of the
// data it gives 0, so a count cut off by the end of the file reads as none.
std::uint32_t be(const Bytes& b, std::size_t at, int n) {
    if (at + static_cast<std::size_t>(n) > b.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Format 12 (segmented coverage) holds every plane; the colour emoji font has one.
void readFormat12(const Bytes& b, std::size_t at, std::set<char32_t>& out) {
    const std::uint32_t groups = be(b, at + 12, 4);
    for (std::uint32_t g = 0; g < groups; ++g) {
        const std::size_t p = at + 16 + static_cast<std::size_t>(g) * 12;
        const std::uint32_t first = be(b, p, 4), last = be(b, p + 4, 4);
        // A group that is cut off, reversed or wider than Unicode ends the reading; the groups
        // before it stay in the set.
        if (p + 12 > b.size() || last < first || last - first > 0x10FFFF) return;
        for (std::uint32_t c = first; c <= last; ++c) out.insert(static_cast<char32_t>(c));
    }
}

// Format 4 covers the basic plane only; read when a font has no format 12 table.
void readFormat4(const Bytes& b, std::size_t at, std::set<char32_t>& out) {
    const std::uint32_t segments = be(b, at + 6, 2) / 2;
    // Two padding bytes part the end codes from the start codes: with 3 segments, ends is at + 14
    // and starts is at + 22.
    const std::size_t ends = at + 14, starts = ends + segments * 2 + 2;
    for (std::uint32_t s = 0; s < segments; ++s) {
        const std::uint32_t last = be(b, ends + s * 2, 2), first = be(b, starts + s * 2, 2);
        if (starts + s * 2 + 2 > b.size()) return;
        for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) out.insert(static_cast<char32_t>(c));
    }
}

}  // namespace

std::vector<char32_t> emojiCodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is how many bytes follow the lead byte, or -1 for a byte that cannot begin a
        // character.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's own bits, and each following byte adds six: F0 9F 8D 8E
        // has n = 3, F0 gives 0, and the rest build 1F34E.
        char32_t v = n == 0 ? c : c & (0x3F >> n);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) ok = false;
            v = (v << 6) | (d & 0x3F);
        }
        out.push_back(ok ? v : 0xFFFD);
        // After a broken sequence only one byte is skipped, so a good character right behind it is
        // still read.
        i += static_cast<std::size_t>(ok ? n + 1 : 1);
    }
    return out;
}

const char* EmojiFont::defaultPath() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

EmojiFont::EmojiFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::uint32_t tables = be(b, 4, 2);
    std::size_t cmap = 0;
    for (std::uint32_t t = 0; t < tables; ++t)
        if (be(b, 12 + t * 16, 4) == 0x636D6170) cmap = be(b, 12 + t * 16 + 8, 4);  // "cmap"
    if (cmap == 0) return;
    const std::uint32_t subtables = be(b, cmap + 2, 2);
    std::size_t f12 = 0, f4 = 0;
    for (std::uint32_t s = 0; s < subtables; ++s) {
        // Subtable offsets count from the start of cmap, whereas the table's own offset counts
        // from the start of the file.
        const std::size_t at = cmap + be(b, cmap + 4 + s * 8 + 4, 4);
        const std::uint32_t format = be(b, at, 2);
        if (format == 12 && !f12) f12 = at;
        if (format == 4 && !f4) f4 = at;
    }
    if (f12)
        readFormat12(b, f12, codes_);
    else if (f4)
        readFormat4(b, f4, codes_);
}

std::string EmojiFont::missing(const std::string& utf8) const {
    for (char32_t c : emojiCodePoints(utf8)) {
        if (c == 0x200D || c == 0xFE0F || c == 0xFE0E) continue;
        if (has(c)) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return code;
    }
    return "";
}
