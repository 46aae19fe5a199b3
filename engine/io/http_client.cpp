/*
 * Holds the part of the HTTP client that does not depend on the transport: form encoding,
 * listeners, and how a request begins and ends. get() and post() tell the listeners first and then
 * call start(); complete() fills in the request and tells them of the reply. A request's event
 * therefore comes before its reply's, even when start() fails at once.
 */
#include "engine/io/http_client.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

std::string encodeForm(const FormFields& fields) {
    static const char hex[] = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        for (unsigned char c : text) {
            // The ranges are spelled out because isalnum would follow the locale.
            bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                              c == '.' || c == '_' || c == '~';
            if (unreserved) {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                // High half of the byte first: 0xC3 becomes "%C3".
                out += hex[c >> 4];
                out += hex[c & 0x0F];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

namespace {

// Never destroyed: the game's client is a static too, and its destructor still tells of the
// transfers it cuts off, whichever of the two statics C++ would have destroyed first.
std::map<int, HttpListener>& listeners() {
    static auto* all = new std::map<int, HttpListener>;
    return *all;
}

void notify(const HttpEvent& e) {
    // A listener may remove itself (or others) while being told.
    auto copy = listeners();
    // A listener removed during this round is still called in it, since the copy keeps it.
    for (auto& [id, l] : copy) l(e);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

int addHttpListener(HttpListener listener) {
    static int next = 0;
    // Ids start at 1 and are not reused, so removing an old id cannot take out a newer listener.
    listeners()[++next] = std::move(listener);
    return next;
}

void removeHttpListener(int id) { listeners().erase(id); }

bool isSecretField(const std::string& name, const std::vector<std::string>& marked) {
    // Marked names must match exactly, letter case included; only the "pass" test ignores case.
    if (std::find(marked.begin(), marked.end(), name) != marked.end()) return true;
    return lower(name).find("pass") != std::string::npos;
}

std::string urlPath(const std::string& url) {
    std::size_t from = 0;
    // Skipping the three characters of "://" makes the search find the slash after host and port.
    // Without a scheme the text is read as a path from its start.
    if (auto scheme = url.find("://"); scheme != std::string::npos) from = url.find('/', scheme + 3);
    if (from == std::string::npos) return "/";
    std::string path = url.substr(from, url.find_first_of("?#", from) - from);
    return path.empty() ? "/" : path;
}

std::string HttpRequest::header(const std::string& name) const {
    const std::string wanted = lower(name);
    // When a field occurs more than once, the first one wins.
    for (const auto& [field, value] : headers_)
        if (lower(field) == wanted) return value;
    return "";
}

void HttpClient::complete(HttpRequest& request, std::string text, int status, const std::string& method,
                          const std::string& path, std::vector<std::pair<std::string, std::string>> headers) {
    request.text_ = std::move(text);
    request.headers_ = std::move(headers);
    request.status_ = status;
    request.done_ = true;
    notify({true, method, path, status, {}});
}

HttpRequestPtr HttpClient::get(const std::string& url) {
    notify({false, "GET", urlPath(url), 0, {}});
    return start(url, nullptr);
}

HttpRequestPtr HttpClient::post(const std::string& url, const FormFields& fields,
                                const std::vector<std::string>& secretFields) {
    HttpEvent sent{false, "POST", urlPath(url), 0, {}};
    for (auto& field : fields)
        if (!isSecretField(field.first, secretFields)) sent.fields.push_back(field);
    notify(sent);
    // The body carries the secret fields too; only the event lacks them. It lives until this call
    // returns, so start() has to copy it.
    std::string body = encodeForm(fields);
    return start(url, &body);
}

HttpClient& http() {
    static HttpClient client;
    return client;
}

WaitUntil waitHttp(HttpRequestPtr request) {
    // A null request counts as done, so its routine does not wait for ever.
    return WaitUntil{[r = std::move(request)] { return !r || r->done(); }};
}

}  // namespace engine
