#include "http_probe.h"

#include <httplib.h>

namespace {
// A new client is made for each request, so threads can use one probe at the same time without
// sharing a connection.
httplib::Client clientFor(int port) {
    httplib::Client client("127.0.0.1", port);
    // Logins may queue for the hashing pool; sanitizer builds are slow.
    client.set_read_timeout(60, 0);
    client.set_connection_timeout(10, 0);
    return client;
}

// Without a response the result must not be dereferenced; the default Reply then reports status
// -1.
HttpProbe::Reply toReply(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("X-Score-Token")};
}
}  // namespace

// The fields {"userName", "a b"} and {"token", "x&y"} become "userName=a%20b&token=x%26y". Testing
// body for emptiness is enough to place the '&', as even an empty field has added its '='.
std::string HttpProbe::encode(const Fields& fields) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        for (const std::string* part : {&name, &value}) {
            for (const char c : *part) {
                // Bytes from 0x80 up would be negative in a signed char and index outside hex. The
                // byte 0xC3 gives 12 and 3, hence "%C3".
                const auto byte = static_cast<unsigned char>(c);
                if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
                    body += c;
                } else {
                    body += '%';
                    body += hex[byte >> 4];
                    body += hex[byte & 0x0F];
                }
            }
            // Comparing addresses, not texts, keeps this right when name and value are equal.
            if (part == &name) body += '=';
        }
    }
    return body;
}

HttpProbe::Reply HttpProbe::postForm(const std::string& path, const Fields& fields) const {
    return post(path, encode(fields));
}

HttpProbe::Reply HttpProbe::post(const std::string& path, const std::string& body,
                                 const std::string& contentType) const {
    auto client = clientFor(port);
    return toReply(client.Post(path.c_str(), body, contentType.c_str()));
}

HttpProbe::Reply HttpProbe::get(const std::string& path) const {
    auto client = clientFor(port);
    return toReply(client.Get(path.c_str()));
}

// Registration and login share one path; member "0" registers and "1" logs in.
HttpProbe::Reply HttpProbe::registerUser(const std::string& name, const std::string& password) const {
    return remembered(name,
                      postForm("/setUserName.php",
                               {{"userName", name}, {"userPass", password}, {"member", "0"}, {"userScore", "0"}}));
}

HttpProbe::Reply HttpProbe::login(const std::string& name, const std::string& password) const {
    return remembered(name,
                      postForm("/setUserName.php",
                               {{"userName", name}, {"userPass", password}, {"member", "1"}, {"userScore", "0"}}));
}

// The token field is sent even when no token is held, then with an empty value, whereas
// uploadScore leaves the field out.
HttpProbe::Reply HttpProbe::loginFromDevice(const std::string& name, const std::string& password) const {
    return remembered(name, postForm("/setUserName.php", {{"userName", name},
                                                          {"userPass", password},
                                                          {"member", "1"},
                                                          {"userScore", "0"},
                                                          {"token", tokenOf(name)}}));
}

HttpProbe::Reply HttpProbe::uploadScore(const std::string& name, const std::string& score) const {
    const std::string token = tokenOf(name);
    return uploadScore(name, score, token.empty() ? std::nullopt : std::optional<std::string>(token));
}

HttpProbe::Reply HttpProbe::uploadScore(const std::string& name, const std::string& score,
                                        const std::optional<std::string>& token) const {
    Fields fields{{"userName", name}, {"userScore", score}};
    if (token) fields.emplace_back("token", *token);
    return postForm("/updateScore.php", fields);
}

// The static is created once, even when several threads build their first probe together.
std::shared_ptr<HttpProbe::Tokens> HttpProbe::sharedTokens() {
    static const auto tokens = std::make_shared<Tokens>();
    return tokens;
}

// Returns a copy made under the lock, so a login on another thread cannot change it while the
// caller uses it.
std::string HttpProbe::tokenOf(const std::string& name) const {
    std::lock_guard lock(tokens->mutex);
    const auto found = tokens->byName.find(name);
    return found == tokens->byName.end() ? "" : found->second;
}

// Only the bodies "1" and "2" store a token. After any other reply the earlier token stays, so a
// failed login does not lose it.
HttpProbe::Reply HttpProbe::remembered(const std::string& name, Reply reply) const {
    if (reply.body == "1" || reply.body == "2") {
        std::lock_guard lock(tokens->mutex);
        tokens->byName[name] = reply.token;
    }
    return reply;
}
