// The web build's transport for the HTTP client: the browser's fetch, through Emscripten's
// fetch API. Transfers end in the browser's own time, between frames; poll() hands the ended
// ones to their requests at the start of a frame, as the desktop's transport does.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/http_client.h"
#include "engine/io/web/web_js.h"

namespace engine {

namespace {

struct Transfer {
    HttpRequestPtr request;
    std::string body;  // the browser reads the POST body from here while the transfer runs
    std::string method;
    std::string path;
    emscripten_fetch_t* fetch = nullptr;
    int keepalive = 0;  // the page's number for a keepalive POST, which the browser's fetch sends
    bool ended = false;
    bool ok = false;
    int status = 0;
    std::string reply;
    std::vector<std::pair<std::string, std::string>> headers;
};

// The reply's head as the browser gives it: "name: value" lines ended by CRLF.
std::vector<std::pair<std::string, std::string>> replyHeaders(emscripten_fetch_t* f) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::size_t length = emscripten_fetch_get_response_headers_length(f);
    if (length == 0) return out;
    std::string raw(length + 1, '\0');
    emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
    raw.resize(length);
    std::size_t at = 0;
    while (at < raw.size()) {
        std::size_t end = raw.find('\n', at);
        if (end == std::string::npos) end = raw.size();
        std::string line = raw.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        out.emplace_back(line.substr(0, colon), start == std::string::npos ? "" : line.substr(start));
    }
    return out;
}

void ended(emscripten_fetch_t* f, bool ok) {
    auto* t = static_cast<Transfer*>(f->userData);
    t->ended = true;
    t->ok = ok;
    t->status = ok ? f->status : 0;
    if (ok && f->data) t->reply.assign(f->data, static_cast<std::size_t>(f->numBytes));
    // The score token comes back in a header of the login's reply.
    if (ok) t->headers = replyHeaders(f);
}

void succeeded(emscripten_fetch_t* f) { ended(f, true); }

// Keepalive POSTs by their number: the reply may come after the request was given up.
std::map<int, Transfer*>& keepalives() {
    static std::map<int, Transfer*> k;
    return k;
}
// A reply with an error status is still a reply: the callers decide what a status means.
void failed(emscripten_fetch_t* f) { ended(f, f->status != 0); }

}  // namespace

struct HttpClient::Impl {
    unsigned long timeoutMs = static_cast<unsigned long>(HttpClient::defaultTimeout * 1000);
    std::map<Transfer*, std::unique_ptr<Transfer>> transfers;

    void finish(Transfer* key, bool abandoned) {
        auto it = transfers.find(key);
        if (it == transfers.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers.erase(it);
        if (t->fetch) emscripten_fetch_close(t->fetch);  // cancels one still under way
        // A keepalive POST is the browser's to finish whatever happens here.
        if (t->keepalive) keepalives().erase(t->keepalive);
        bool ok = t->ok && !abandoned;
        complete(*t->request, ok ? std::move(t->reply) : std::string(), ok ? t->status : 0, t->method, t->path,
                 ok ? std::move(t->headers) : decltype(t->headers){});
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { abandonAll(); }

void HttpClient::setTimeout(double seconds) {
    // fetch reads 0 as "no limit", the very thing this is here to prevent.
    if (!(seconds >= 0.001)) seconds = 0.001;  // NaN too
    impl_->timeoutMs = static_cast<unsigned long>(std::min(seconds, 86400.0) * 1000);
}

double HttpClient::timeout() const { return static_cast<double>(impl_->timeoutMs) / 1000.0; }

HttpRequestPtr HttpClient::start(const std::string& url, const std::string* body) {
    auto request = std::make_shared<HttpRequest>();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->method = body ? "POST" : "GET";
    t->path = urlPath(url);
    if (body) t->body = *body;

    if (body && keepalive_) {
        // Emscripten's fetch is an XMLHttpRequest, which a closing page takes with it.
        static int lastKeepalive = 0;
        t->keepalive = ++lastKeepalive;
        keepalives()[t->keepalive] = t.get();
        Transfer* key = t.get();
        impl_->transfers.emplace(key, std::move(t));
        bilgiyolu_keepalive_post(key->keepalive, url.c_str(), key->body.c_str(), static_cast<int>(impl_->timeoutMs));
        return request;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::copy_n(t->method.c_str(), t->method.size() + 1, attr.requestMethod);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = impl_->timeoutMs;
    attr.onsuccess = succeeded;
    attr.onerror = failed;
    attr.userData = t.get();
    static const char* formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    if (body) {
        attr.requestHeaders = formHeaders;
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    Transfer* key = t.get();
    impl_->transfers.emplace(key, std::move(t));
    key->fetch = emscripten_fetch(&attr, url.c_str());
    if (!key->fetch) impl_->finish(key, true);
    return request;
}

void HttpClient::poll() {
    std::vector<Transfer*> done;
    for (auto& [key, t] : impl_->transfers)
        if (t->ended) done.push_back(key);
    for (Transfer* key : done) impl_->finish(key, false);
}

int HttpClient::inFlight() const { return static_cast<int>(impl_->transfers.size()); }

// A page cannot sleep: the browser moves transfers along between calls into the game.
void HttpClient::waitForActivity(double) {}

void HttpClient::abandonAll() {
    while (!impl_->transfers.empty()) impl_->finish(impl_->transfers.begin()->first, true);
}

}  // namespace engine

// The browser's answer to a keepalive POST: its status (0 when it failed) and the reply, in a
// block of malloc'd memory that is ours to free.
extern "C" EMSCRIPTEN_KEEPALIVE void bilgiyolu_keepalive_ended(int id, int status, char* data, int size) {
    auto it = engine::keepalives().find(id);
    if (it != engine::keepalives().end()) {
        engine::Transfer* t = it->second;
        t->ended = true;
        t->ok = status != 0;
        t->status = status;
        if (data && size > 0) t->reply.assign(data, static_cast<std::size_t>(size));
    }
    std::free(data);
}
