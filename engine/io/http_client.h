#pragma once
// The game's HTTP client: requests run inside the client and advance once per frame, when the
// frame driver calls http().poll() on the main thread; nothing ever waits on the network inside
// a frame. At the quit the frame driver keeps polling for a short while, so a reply that was
// asked for in onApplicationQuit still goes out (and its routine still sees it). The client
// itself checks no status and never retries: a request that fails in transport simply completes
// with an empty text and status 0, and each caller decides what an unexpected text or status
// means. Every request has a bounded time (15 s unless set otherwise): a server that accepts the
// connection and then never answers must not leave a routine waiting for ever.
//
//   auto request = engine::http().post(url, {{"userName", name}, {"userScore", "0"}});
//   co_await engine::waitHttp(request);
//   use(request->text());
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// application/x-www-form-urlencoded: A-Z a-z 0-9 - . _ ~ as they are, a space as '+', every other
// byte of the UTF-8 text as %XX; fields joined with '&'.
std::string encodeForm(const FormFields& fields);

// What the trace sees of the traffic: each request as it is sent and each reply as it ends.
// Secret form fields are taken out before anyone is told (see isSecretField).
struct HttpEvent {
    bool reply = false;  // false: a request being sent
    std::string method;  // "GET" or "POST"
    std::string path;    // the address's path alone: no scheme, host, port, query or fragment
    int status = 0;      // replies: the HTTP status, 0 when the transfer failed
    FormFields fields;   // requests: the form without its secret fields
};
using HttpListener = std::function<void(const HttpEvent&)>;
int addHttpListener(HttpListener listener);
void removeHttpListener(int id);

// A field whose value never leaves the client but to the server: one the caller marked secret,
// and, so that a password is safe even where nobody marked it, every field whose name contains
// "pass" in any letter case (the game's "userPass").
bool isSecretField(const std::string& name, const std::vector<std::string>& marked = {});
// "http://host:8421/getScore.php?x=1" -> "/getScore.php"; "/" when the address has no path.
std::string urlPath(const std::string& url);

class HttpRequest {
public:
    // True once the transfer has ended, successfully or not.
    bool done() const { return done_; }
    // The reply body as received (UTF-8 as the server sent it); empty until done, and empty
    // after a transport failure whatever the status.
    const std::string& text() const { return text_; }
    // The reply's HTTP status once done; 0 until then and after a transport failure.
    int status() const { return status_; }
    // A field of the reply's head, named in any letter case; "" until done, when the reply had
    // none, and after a transport failure.
    std::string header(const std::string& name) const;

private:
    friend class HttpClient;
    bool done_ = false;
    std::string text_;
    int status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
public:
    HttpClient();
    // Requests still in flight complete with an empty text, so nothing waits forever.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static constexpr double defaultTimeout = 15.0;
    // The longest a request started from now on may take, connecting included; when it runs out
    // the request completes as a failed one. At least a millisecond.
    void setTimeout(double seconds);
    double timeout() const;

    // A GET without parameters.
    HttpRequestPtr get(const std::string& url);
    // A POST of `fields` as a URL-encoded form; `secretFields` names those kept out of the trace.
    HttpRequestPtr post(const std::string& url, const FormFields& fields,
                        const std::vector<std::string>& secretFields = {});

    // Requests started while this is on are sent so that they outlive the page that asked (the
    // browser's keepalive): for the moment a page is being hidden or closed, when what it sends
    // must still arrive. They are POSTs of small forms, and end as any other. The desktop's
    // requests go out the same either way.
    void setKeepalive(bool on) { keepalive_ = on; }
    bool keepalive() const { return keepalive_; }

    // Moves every transfer along as far as it can go without waiting, and completes those that
    // ended. Called by the frame driver at the start of every frame.
    void poll();
    int inFlight() const;

    // Sleeps until a transfer has something to do (a reply came in, a connection opened), at most
    // `seconds`; poll() then moves it along. Returns at once when nothing is in flight. For the
    // quit, which has no frames left to wait in.
    void waitForActivity(double seconds);
    // Gives up every transfer still in flight: each completes with an empty text, as a failed one.
    void abandonAll();

private:
    struct Impl;
    static void complete(HttpRequest& request, std::string text, int status, const std::string& method,
                         const std::string& path, std::vector<std::pair<std::string, std::string>> headers = {});
    HttpRequestPtr start(const std::string& url, const std::string* body);
    std::unique_ptr<Impl> impl_;
    bool keepalive_ = false;
};

// The client the game uses.
HttpClient& http();

// Pause a timed routine until `request` is done; it resumes on the main thread in a later frame.
WaitUntil waitHttp(HttpRequestPtr request);

}  // namespace engine
