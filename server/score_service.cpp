#include "server/score_service.h"

#include <cctype>
#include <functional>
#include <optional>

#include "server/field_rules.h"
#include "server/form_data.h"
#include "server/hash_pool.h"
#include "server/login_throttle.h"
#include "server/password_hasher.h"
#include "server/request_guard.h"
#include "server/score_token.h"
#include "server/user_store.h"

namespace {

constexpr const char* textType = "text/plain; charset=utf-8";

void answer(httplib::Response& res, const char* code) { res.set_content(code, textType); }

void fail(httplib::Response& res, int status) {
    res.status = status;
    res.body.clear();
}

// The game posts url-encoded forms. Anything else is not ours to parse, and multipart bodies
// would send the library down a path it needs extra handlers for.
bool isFormOrUntyped(const httplib::Request& req) {
    if (!req.has_header("Content-Type")) return true;
    std::string type = req.get_header_value("Content-Type");
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/x-www-form-urlencoded";
}

// Wraps a form handler: the body is read through the library's content reader, so the
// library's own 8 KiB cap on forms does not apply, and is bounded by the guard's limit.
httplib::Server::HandlerWithContentReader formHandler(
    std::function<void(const httplib::Request&, const std::string&, httplib::Response&)> handle) {
    return [handle = std::move(handle)](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
        if (!isFormOrUntyped(req)) return fail(res, 400);
        std::string body;
        bool tooLarge = false;
        const bool read = reader([&](const char* data, size_t length) {
            if (body.size() + length > RequestGuard::maxBodyBytes) {
                tooLarge = true;  // a compressed body can unpack to far more than it was sent as
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge) return fail(res, 413);
        if (!read) return fail(res, 400);
        handle(req, body, res);
    };
}

}  // namespace

ScoreService::ScoreService(UserStore& users, HashPool& pool, int size, const Guards& given)
    : store(users), hashPool(pool), boardSize(size), guards(given) {}

void ScoreService::install(httplib::Server& server) {
    server.Post("/setUserName.php", formHandler([this](const httplib::Request& req, const std::string& body,
                                                       httplib::Response& res) { setUserName(req, body, res); }));
    server.Post("/updateScore.php", formHandler([this](const httplib::Request&, const std::string& body,
                                                       httplib::Response& res) { updateScore(body, res); }));
    server.Get("/getScore.php", [this](const httplib::Request&, httplib::Response& res) { getScore(res); });
}

void ScoreService::setUserName(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    const auto form = FormData::parse(body);
    if (!form) return fail(res, 400);
    const std::string* name = form->field("userName");
    const std::string* password = form->field("userPass");
    const std::string* member = form->field("member");
    const std::string* score = form->field("userScore");
    if (name == nullptr || password == nullptr || member == nullptr || score == nullptr) return fail(res, 400);
    if (!fieldRules::isValidUserName(*name) || !fieldRules::isValidPassword(*password) ||
        (*member != "0" && *member != "1") || !fieldRules::parseScore(*score)) {
        return fail(res, 400);
    }

    if (*member == "0") {
        // A taken name is answered without paying for a hash; the insert below still decides
        // races between two registrations of one name.
        if (store.hasUser(*name)) return answer(res, "0");
        std::optional<std::string> hash;
        const auto outcome = hashPool.run([&] { hash = PasswordHasher::hash(*password); });
        if (outcome != HashPool::Outcome::done) return fail(res, 503);
        if (!hash) return fail(res, 503);
        const auto registration = store.addUser(*name, *hash);
        if (registration != UserStore::Registration::added) return answer(res, "0");
        res.set_header(ScoreToken::header, guards.tokens.issue(*name));
        return answer(res, "1");
    }

    // Locked out: the same "3" as a wrong password, and no hash spent on it.
    auto attempt = guards.logins.attempt(*name, req.remote_addr);
    if (attempt.refused()) return answer(res, "3");
    const auto stored = store.passwordHash(*name);
    if (!stored) {
        attempt.failed();
        return answer(res, "3");
    }
    bool matches = false;
    const auto outcome = hashPool.run([&] { matches = PasswordHasher::verify(*stored, *password); });
    if (outcome != HashPool::Outcome::done) return fail(res, 503);
    if (!matches) {
        attempt.failed();
        return answer(res, "3");
    }
    attempt.succeeded();
    res.set_header(ScoreToken::header, guards.tokens.issue(*name));
    answer(res, "2");
}

void ScoreService::updateScore(const std::string& body, httplib::Response& res) {
    const auto form = FormData::parse(body);
    if (!form) return fail(res, 400);
    const std::string* name = form->field("userName");
    const std::string* scoreText = form->field("userScore");
    if (name == nullptr || scoreText == nullptr) return fail(res, 400);
    const auto score = fieldRules::parseScore(*scoreText);
    if (!score) return fail(res, 400);
    // The game uploads with an empty name when nobody has logged in: nothing to do, not an error.
    if (name->empty()) return;
    if (!fieldRules::isValidUserName(*name)) return fail(res, 400);
    // Only a game that logged in as this name holds its token. An empty token is what a game
    // that has none sends.
    const std::string* token = form->field("token");
    const bool untokened = token == nullptr || token->empty();
    if (untokened ? !guards.acceptUntokenedScores : !guards.tokens.verify(*name, *token)) return fail(res, 403);
    store.raiseScore(*name, *score);
}

void ScoreService::getScore(httplib::Response& res) {
    res.set_content(*store.boardJson(boardSize), "application/json; charset=utf-8");
}
