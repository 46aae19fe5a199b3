/*
 * Header fields sit in a plain list, searched from the front with case ignored, so the first match
 * wins for reading and replacing alike.
 */
#include "server/http/http_message.h"

#include <algorithm>
#include <cctype>

namespace server {

bool sameFieldName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const std::string* HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameFieldName(key, name)) return &value;
    }
    return nullptr;
}

std::string HttpRequest::headerValue(std::string_view name) const {
    const std::string* value = header(name);
    return value == nullptr ? std::string() : *value;
}

void HttpResponse::setHeader(std::string_view name, std::string value) {
    // The existing spelling of the name and its position are kept; only the value changes.
    for (auto& [key, existing] : headers) {
        if (sameFieldName(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::string(name), std::move(value));
}

void HttpResponse::setContent(std::string content, std::string_view type) {
    body = std::move(content);
    setHeader("Content-Type", std::string(type));
}

void HttpResponse::fail(int code) {
    status = code;
    // Drops whatever a handler had set before it failed, so no half-built content goes out with
    // the error status.
    headers.clear();
    body.clear();
}

}  // namespace server
