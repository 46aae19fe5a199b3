/*
 * Counts, cuts, decodes, encodes and filters UTF-8 text. Counting and cutting only tell
 * continuation bytes from others and accept malformed text as it comes; decoding and filtering
 * check each sequence with sequenceLength() and step over a bad byte singly, so they pick up again
 * at the next good character.
 */
#include "engine/ui/utf8.h"

#include <cstdint>

namespace engine {

namespace {

// Continuation bytes have 10 as their top two bits: in C3 A9, A9 is one and C3 is not.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `i`, or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off ends).
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    // Checked before the loop, which would otherwise read past the end of a cut-off sequence.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(b)) return 0;
        // Each byte adds six bits: E2 98 83 goes 0x2, 0x98, 0x2603.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

void utf8PopBack(std::string& text) {
    if (text.empty()) return;
    // Steps back to the character's first byte: for 61 C3 A9 it goes from 2 to 1, and "a" is left.
    std::size_t i = text.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i]))) --i;
    text.erase(i);
}

// The result is a view into the caller's bytes and must not outlive them. A count beyond the end
// gives the whole text.
std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    while (i < text.size() && count > 0) {
        ++i;
        while (i < text.size() && isContinuation(static_cast<unsigned char>(text[i]))) ++i;
        --count;
    }
    return text.substr(0, i);
}

std::u32string utf8CodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            // One replacement for each bad byte: a cut-off E2 98 gives two.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // Masks, by sequence length, that keep the value bits of the first byte.
        static constexpr unsigned char lead[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        char32_t cp = c & lead[n];
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string utf8FromCodePoint(char32_t c) {
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The reverse of decoding: 0x2603 splits into 2, 0x18 and 3, giving E2 98 83.
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return utf8;
}

std::string utf8Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // Drops ASCII control characters, tab and newline included, so "a", tab, "b" becomes "ab".
        // Longer sequences are kept whatever they encode.
        bool control = n == 1 && (c < 0x20 || c == 0x7F);
        if (!control) out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace engine
