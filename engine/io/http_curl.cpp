// The desktop's transport for the HTTP client: libcurl's multi interface, moved along by poll().
// The web build has its own (the browser's fetch); what the two share is in http_client.cpp.
#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/io/http_client.h"

namespace engine {

namespace {

struct Transfer {
    HttpRequestPtr request;
    std::string reply;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // curl reads the POST body from here while the transfer runs
    std::string method;
    std::string path;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->reply.append(data, size * count);
    return size * count;
}

// One line of a reply head at a time. A status line starts a new head (after a 100 Continue),
// whose fields replace those of the one before.
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->headers;
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos && colon > 0) {
        const std::size_t start = line.find_first_not_of(" \t", colon + 1);
        headers.emplace_back(line.substr(0, colon), start == std::string::npos ? "" : line.substr(start));
    }
    return size * count;
}

void ensureCurlGlobalInit() {
    static const bool once = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)once;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    long timeoutMs = static_cast<long>(HttpClient::defaultTimeout * 1000);
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    void finish(CURL* easy, bool ok) {
        auto it = transfers.find(easy);
        if (it == transfers.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers.erase(it);
        long status = 0;
        if (ok) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        complete(*t->request, ok ? std::move(t->reply) : std::string(), static_cast<int>(status), t->method, t->path,
                 ok ? std::move(t->headers) : decltype(t->headers){});
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    ensureCurlGlobalInit();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    abandonAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::setTimeout(double seconds) {
    // curl reads 0 as "no limit", the very thing this is here to prevent.
    if (!(seconds >= 0.001)) seconds = 0.001;  // NaN too
    impl_->timeoutMs = static_cast<long>(std::min(seconds, 86400.0) * 1000);
}

double HttpClient::timeout() const { return static_cast<double>(impl_->timeoutMs) / 1000.0; }

HttpRequestPtr HttpClient::start(const std::string& url, const std::string* body) {
    auto request = std::make_shared<HttpRequest>();
    const std::string method = body ? "POST" : "GET";
    CURL* easy = impl_->multi ? curl_easy_init() : nullptr;
    if (!easy) {
        complete(*request, {}, 0, method, urlPath(url));
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->method = method;
    t->path = urlPath(url);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Signals are the game's, and the resolver runs in curl's own worker, so no alarms.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The web service speaks HTTP(S); a base address of another scheme is a configuration slip
    // that must not turn into reading local files or talking to other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, impl_->timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    if (body) {
        t->body = *body;
        // curl sends its default content type for a posted body: application/x-www-form-urlencoded.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.c_str());
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        complete(*request, {}, 0, t->method, t->path);
        return request;
    }
    impl_->transfers.emplace(easy, std::move(t));
    return request;
}

void HttpClient::poll() {
    if (!impl_->multi || impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with the handle, so take what we need first.
        CURL* easy = msg->easy_handle;
        bool ok = msg->data.result == CURLE_OK;
        impl_->finish(easy, ok);
    }
}

int HttpClient::inFlight() const { return static_cast<int>(impl_->transfers.size()); }

void HttpClient::waitForActivity(double seconds) {
    if (!impl_->multi || impl_->transfers.empty() || seconds <= 0) return;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(seconds * 1000), nullptr);
}

void HttpClient::abandonAll() {
    while (!impl_->transfers.empty()) impl_->finish(impl_->transfers.begin()->first, false);
}

}  // namespace engine
