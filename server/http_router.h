#pragma once

#include <functional>
#include <map>
#include <string>

#include "server/http_message.h"

class AccessLog;

// Which handler answers a request: GET (HEAD alike) and POST on exact paths, then, for GET, one
// fallback for every other path (the web root). Handlers may block; they run on the request
// workers, never on the threads that move bytes.
class HttpRouter {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    void get(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler);
    void fallbackGet(Handler handler);

    // 404 for a path nobody takes, 400 for a method nobody knows, 500 (logged, no detail in the
    // reply) for a handler that throws.
    HttpResponse answer(const HttpRequest& request, AccessLog& log) const;

private:
    std::map<std::string, Handler> gets;
    std::map<std::string, Handler> posts;
    Handler fallback;
};
