#pragma once
// Just enough UTF-8 for text fields: Turkish letters are two bytes each, and a character limit,
// a password mask or a backspace must never cut one in half.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Number of characters (code points) in valid UTF-8.
std::size_t utf8Length(std::string_view text);
// Removes the last character, whatever its byte length; nothing happens to an empty text.
void utf8PopBack(std::string& text);
// The first `count` characters.
std::string_view utf8Prefix(std::string_view text, std::size_t count);
// The characters of a text, each malformed byte read as U+FFFD.
std::u32string utf8CodePoints(std::string_view text);
std::string utf8FromCodePoint(char32_t c);
// Typed text as a single-line field takes it: well-formed characters only, no control codes.
std::string utf8Printable(std::string_view text);

}  // namespace engine
