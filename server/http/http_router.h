#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>

#include "server/core/home_call.h"
#include "server/http/http_message.h"

namespace server {

class AccessLog;

// Which handler answers a request: GET (HEAD alike) and POST on exact paths, then, for GET, one
// fallback for every other path (the web root). Handlers may block; they run on the request
// workers, never on the threads that move bytes. A route may add a quick handler that the io
// thread tries first. It never waits: it answers from memory, or hands its work to a thread that
// calls finish when done (a write to the batch writer), or declines ("go to a worker").
class HttpRouter {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    enum class Quick { declined, answered, started };
    // Called once, from any thread, with the reply or what made the work fail (then a 500); it
    // goes back to the connection's io thread however it ends.
    using Finish = HomeCall<HttpResponse, std::exception_ptr>;
    using QuickHandler = std::function<Quick(const HttpRequest&, HttpResponse&, const Finish&)>;

    void get(const std::string& path, Handler handler);
    void get(const std::string& path, Handler handler, QuickHandler quick);
    void post(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler, QuickHandler quick);
    void fallbackGet(Handler handler);

    // 404 for a path nobody takes, 400 for a method nobody knows, 500 (logged, no detail in the
    // reply) for a handler that throws.
    HttpResponse answer(const HttpRequest& request, AccessLog& log) const;
    // What can be answered without blocking: the 404 and 400 above, and a route's quick
    // handler when it has one and it does not decline. declined: only answer() on a worker will.
    Quick answerQuickly(const HttpRequest& request, HttpResponse& response, const Finish& finish, AccessLog& log) const;

private:
    const Handler* find(const HttpRequest& request) const;

    std::map<std::string, Handler> gets;
    std::map<std::string, QuickHandler> quickGets;
    std::map<std::string, QuickHandler> quickPosts;
    std::map<std::string, Handler> posts;
    Handler fallback;
};

}  // namespace server
