/*
 * Picks the server address anew on each call: the flag's text, then a non-empty environment
 * variable, then the built-in default.
 */
#include "engine/app/server_url.h"

#include <cstdlib>

namespace engine {

namespace {
std::string& fromFlag() {
    static std::string url;
    return url;
}

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

std::string serverUrl() {
    if (!fromFlag().empty()) return withoutTrailingSlash(fromFlag());
    if (const char* env = std::getenv("BILGIYOLU_SERVER"); env && *env) return withoutTrailingSlash(env);
    return "http://127.0.0.1:8421";
}

void setServerUrl(std::string url) { fromFlag() = std::move(url); }

bool isServerUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string s(scheme);
        if (url.rfind(s, 0) == 0) return url.size() > s.size() && url[s.size()] != '/';
    }
    return false;
}

}  // namespace engine
