#include "server/service/field_rules.h"

#include <charconv>

namespace server {

namespace fieldRules {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at text[pos], rejecting overlong forms, surrogates and values past
// U+10FFFF. Returns the number of bytes used, or 0 when the sequence is malformed.
std::size_t decodeOne(std::string_view text, std::size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return length;
}

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

struct Range {
    char32_t first;
    char32_t last;
};

// Unicode's format characters (general category Cf, Unicode 15.1), and the line and paragraph
// separators. They draw nothing or reorder what follows them: U+202E turns "ali" + U+202E + "321"
// into "ali123" on the board, and a zero-width joiner makes a second "ali" that looks like the
// first.
constexpr Range invisibleOrReordering[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool isFormatOrSeparator(char32_t codePoint) {
    for (const Range& range : invisibleOrReordering) {
        if (codePoint >= range.first && codePoint <= range.last) return true;
    }
    return false;
}

}  // namespace

bool isValidUserName(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        char32_t codePoint = 0;
        const std::size_t used = decodeOne(name, pos, codePoint);
        if (used == 0 || isControl(codePoint) || isFormatOrSeparator(codePoint)) return false;
        pos += used;
        if (++characters > maxNameCharacters) return false;
    }
    return characters >= 1;
}

bool isValidPassword(std::string_view password) { return !password.empty() && password.size() <= maxPasswordBytes; }

std::optional<std::int32_t> parseScore(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace fieldRules

}  // namespace server
