/*
 * Splits a body at '&' and each piece at its first '=', and only then decodes name and value, so
 * an escaped %26 or %3D stays data. Pairs keep the order of the body and are found by a linear
 * scan, which the field limit keeps short.
 */
#include "server/http/form_data.h"

namespace server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" passes, as 0 + 2 < 3, and gives 4 * 16 +
            // 1 = 65, 'A'; "%4" fails.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<FormData> FormData::parse(std::string_view body, std::size_t maxFields) {
    FormData form;
    if (body.empty()) return form;
    std::size_t fields = 1;
    for (const char c : body) fields += c == '&' ? 1 : 0;
    if (fields > maxFields) return std::nullopt;
    form.fieldList.reserve(fields);
    std::size_t start = 0;
    // A trailing '&' still yields one last, empty piece: in "a=1&" start reaches 4, the size, and
    // the missing '=' rejects the body.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        auto name = decode(pair.substr(0, equals));
        auto value = decode(pair.substr(equals + 1));
        // Names are compared after decoding, so "a=1&%61=2" counts as a duplicate.
        if (!name || !value || form.field(*name) != nullptr) return std::nullopt;
        form.fieldList.emplace_back(std::move(*name), std::move(*value));
        start = end + 1;
    }
    return form;
}

const std::string* FormData::field(std::string_view name) const {
    for (const auto& [key, value] : fieldList) {
        if (key == name) return &value;
    }
    return nullptr;
}

}  // namespace server
