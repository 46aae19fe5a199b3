#pragma once
// std::from_chars for double. The web build's libc++ (Emscripten's, as Debian ships it) has only
// the integer forms; this header adds the floating one there, so callers are one for both builds.
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
// As the standard's: no leading blanks or '+', no hexadecimal; the longest number at the start.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, errc::invalid_argument};
    const std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}
}  // namespace std
#endif
