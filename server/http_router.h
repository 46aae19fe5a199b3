#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/http_message.h"

class AccessLog;

// Which handler answers a request: GET (HEAD alike) and POST on exact paths, then, for GET, one
// fallback for every other path (the web root). Handlers may block; they run on the request
// workers, never on the threads that move bytes. A GET route may add a quick handler that the
// io thread tries first: it answers only from memory, without waiting on any lock, and returns
// false ("go to a worker") whenever it cannot.
class HttpRouter {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    using QuickHandler = std::function<bool(const HttpRequest&, HttpResponse&)>;

    void get(const std::string& path, Handler handler);
    void get(const std::string& path, Handler handler, QuickHandler quick);
    void post(const std::string& path, Handler handler);
    void fallbackGet(Handler handler);

    // 404 for a path nobody takes, 400 for a method nobody knows, 500 (logged, no detail in the
    // reply) for a handler that throws.
    HttpResponse answer(const HttpRequest& request, AccessLog& log) const;
    // What can be answered without blocking: the 404 and 400 above, and a route's quick
    // handler when it has one and it answers. False: only answer() on a worker will do.
    bool answerQuickly(const HttpRequest& request, HttpResponse& response, AccessLog& log) const;

private:
    const Handler* find(const HttpRequest& request) const;

    std::map<std::string, Handler> gets;
    std::map<std::string, QuickHandler> quickGets;
    std::map<std::string, Handler> posts;
    Handler fallback;
};
