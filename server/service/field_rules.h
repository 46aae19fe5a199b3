#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// What the service accepts in the form fields. Names are compared byte for byte, so they
// are only checked, never normalised.
namespace fieldRules {

inline constexpr std::size_t maxNameCharacters = 32;
inline constexpr std::size_t maxPasswordBytes = 256;

// 1 to 32 code points of well-formed UTF-8, none of them a control character, a format
// character (bidirectional overrides, zero-width ones) or a line or paragraph separator.
bool isValidUserName(std::string_view name);

// 1 to 256 bytes; any bytes, as the password never leaves the hasher.
bool isValidPassword(std::string_view password);

// A decimal integer in the 32-bit range: optional '-', digits, nothing else.
std::optional<std::int32_t> parseScore(std::string_view text);

}  // namespace fieldRules

}  // namespace server
