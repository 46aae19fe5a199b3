#include "server/http_router.h"

#include <array>
#include <exception>
#include <string_view>

#include "server/access_log.h"

namespace {

bool isKnownMethod(std::string_view method) {
    constexpr std::array<std::string_view, 7> known{"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"};
    for (const auto m : known) {
        if (m == method) return true;
    }
    return false;
}

}  // namespace

void HttpRouter::get(const std::string& path, Handler handler) { gets[path] = std::move(handler); }

void HttpRouter::post(const std::string& path, Handler handler) { posts[path] = std::move(handler); }

void HttpRouter::fallbackGet(Handler handler) { fallback = std::move(handler); }

HttpResponse HttpRouter::answer(const HttpRequest& request, AccessLog& log) const {
    HttpResponse response;
    const Handler* handler = nullptr;
    if (request.method == "GET" || request.method == "HEAD") {
        const auto it = gets.find(request.path);
        if (it != gets.end()) {
            handler = &it->second;
        } else if (fallback) {
            handler = &fallback;
        }
    } else if (request.method == "POST") {
        const auto it = posts.find(request.path);
        if (it != posts.end()) handler = &it->second;
    }
    if (handler == nullptr) {
        response.fail(isKnownMethod(request.method) ? 404 : 400);
        return response;
    }
    try {
        (*handler)(request, response);
    } catch (const std::exception& e) {
        log.note(std::string("request failed: ") + e.what());
        response.fail(500);
    } catch (...) {
        log.note("request failed: unknown");
        response.fail(500);
    }
    return response;
}
