#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// A request as the handlers see it: complete, vetted by RequestGuard, its body read in full.
struct HttpRequest {
    std::string method;
    // Percent-decoded, without the query.
    std::string path;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    // Whether the client has hung up meanwhile; unset on a request no connection waits for.
    std::function<bool()> clientGone;

    // The first field of that name (names compare ignoring case), or nullptr.
    const std::string* header(std::string_view name) const;
    // "" when the field is missing.
    std::string headerValue(std::string_view name) const;
};

// What a handler answers; the connection adds the length and the keep-alive fields.
struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Replaces a field of that name, if any.
    void setHeader(std::string_view name, std::string value);
    void setContent(std::string content, std::string_view type);
    // An empty reply with this status and no fields.
    void fail(int code);
};

// Names of HTTP fields compare ignoring ASCII case.
bool sameFieldName(std::string_view a, std::string_view b);

}  // namespace server
