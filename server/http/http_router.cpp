/*
 * Routes a request by method and exact decoded path. The connection calls answerQuickly first, on
 * its own thread; that settles requests without a route and those a quick handler takes. When it
 * declines, answer runs the full handler on a worker. Both read the route tables without a lock,
 * so registration has to be finished before requests arrive.
 */
#include "server/http/http_router.h"

#include <array>
#include <exception>
#include <string_view>

#include "server/core/access_log.h"

namespace server {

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

void HttpRouter::get(const std::string& path, Handler handler, QuickHandler quick) {
    gets[path] = std::move(handler);
    quickGets[path] = std::move(quick);
}

void HttpRouter::post(const std::string& path, Handler handler, QuickHandler quick) {
    posts[path] = std::move(handler);
    quickPosts[path] = std::move(quick);
}

void HttpRouter::post(const std::string& path, Handler handler) { posts[path] = std::move(handler); }

void HttpRouter::fallbackGet(Handler handler) { fallback = std::move(handler); }

const HttpRouter::Handler* HttpRouter::find(const HttpRequest& request) const {
    // HEAD shares the GET routes; the connection removes the body afterwards. The fallback serves
    // these two methods only, so a POST to an unknown path finds nothing.
    if (request.method == "GET" || request.method == "HEAD") {
        const auto it = gets.find(request.path);
        if (it != gets.end()) return &it->second;
        return fallback ? &fallback : nullptr;
    }
    if (request.method == "POST") {
        const auto it = posts.find(request.path);
        if (it != posts.end()) return &it->second;
    }
    return nullptr;
}

HttpRouter::Quick HttpRouter::answerQuickly(const HttpRequest& request, HttpResponse& response, const Finish& finish,
                                            AccessLog& log) const {
    // Without a handler, answer() only fills in an error status, which is cheap enough to do here
    // and spares a worker.
    if (find(request) == nullptr) {
        response = answer(request, log);
        return Quick::answered;
    }
    const bool isGet = request.method == "GET" || request.method == "HEAD";
    const auto& quick = isGet ? quickGets : quickPosts;
    const auto it = quick.find(request.path);
    if (it == quick.end()) return Quick::declined;
    try {
        // On started the reply comes later through finish, and the caller ignores response.
        const Quick outcome = it->second(request, response, finish);
        if (outcome != Quick::declined) return outcome;
    } catch (const std::exception& e) {
        // Nothing was started: the full handler still gets its turn, and decides the answer.
        log.note(std::string("quick answer failed: ") + e.what());
    }
    // A quick handler may have filled in part of the response before it declined or threw; none of
    // that may remain.
    response = HttpResponse();
    return Quick::declined;
}

HttpResponse HttpRouter::answer(const HttpRequest& request, AccessLog& log) const {
    HttpResponse response;
    const Handler* handler = find(request);
    if (handler == nullptr) {
        // A path registered only for GET gives 404 to a PUT; a method outside the list, such as
        // TRACE, gives 400.
        response.fail(isKnownMethod(request.method) ? 404 : 400);
        return response;
    }
    // A handler's exception ends here as a 500, so the worker still has a response to pass to
    // finish.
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

}  // namespace server
