#include "server/service/score_service.h"

#include <cctype>
#include <functional>
#include <optional>
#include <thread>

#include "server/auth/hash_pool.h"
#include "server/auth/login_throttle.h"
#include "server/auth/password_hasher.h"
#include "server/auth/score_token.h"
#include "server/core/work_queue.h"
#include "server/http/form_data.h"
#include "server/http/http_router.h"
#include "server/http/request_guard.h"
#include "server/http/trusted_proxies.h"
#include "server/service/field_rules.h"
#include "server/store/user_name.h"
#include "server/store/user_store.h"

namespace server {

namespace {

constexpr const char* textType = "text/plain; charset=utf-8";
// The fields each endpoint reads; a form of more is refused before it is decoded. A new field an
// endpoint reads must be counted here.
constexpr std::size_t loginFields = 6;   // userName, userPass, member, userScore, token, endOthers
constexpr std::size_t uploadFields = 3;  // userName, userScore, token

void answer(HttpResponse& res, const char* code) { res.setContent(code, textType); }

void fail(HttpResponse& res, int status) { res.fail(status); }

// The game posts url-encoded forms. Anything else is not ours to parse.
bool isFormOrUntyped(const HttpRequest& req) {
    const std::string* header = req.header("Content-Type");
    if (header == nullptr) return true;
    std::string type = header->substr(0, header->find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/x-www-form-urlencoded";
}

// Wraps a form handler. The body is complete and within the guard's limit by now; a body the
// client says it compressed is not a form we can read.
// False, with the refusal in res, for a body that is not such a form.
bool isReadableForm(const HttpRequest& req, HttpResponse& res) {
    if (!isFormOrUntyped(req)) return fail(res, 400), false;
    if (const std::string* coding = req.header("Content-Encoding"); coding != nullptr && *coding != "identity")
        return fail(res, 415), false;
    if (req.body.size() > RequestGuard::maxBodyBytes) return fail(res, 413), false;
    return true;
}

HttpRouter::Handler formHandler(std::function<void(const HttpRequest&, HttpResponse&)> handle) {
    return [handle = std::move(handle)](const HttpRequest& req, HttpResponse& res) {
        if (isReadableForm(req, res)) handle(req, res);
    };
}

}  // namespace

ScoreService::ScoreService(UserStore& users, HashPool& pool, int size, const Guards& given)
    : store(users),
      hashPool(pool),
      boardSize(size),
      guards(given),
      dummyHash(PasswordHasher::hash("no such user").value_or("")) {}

void ScoreService::install(HttpRouter& router) {
    router.post("/setUserName.php",
                formHandler([this](const HttpRequest& req, HttpResponse& res) { setUserName(req, res); }));
    router.post("/updateScore.php",
                formHandler([this](const HttpRequest& req, HttpResponse& res) { updateScore(req, res); }),
                [this](const HttpRequest& req, HttpResponse& res, const HttpRouter::Finish& finish) {
                    return updateScoreLater(req, res, finish);
                });
    router.get(
        "/getScore.php", [this](const HttpRequest&, HttpResponse& res) { getScore(res); },
        [this](const HttpRequest&, HttpResponse& res, const HttpRouter::Finish&) {
            return getCachedScore(res) ? HttpRouter::Quick::answered : HttpRouter::Quick::declined;
        });
}

void ScoreService::setUserName(const HttpRequest& req, HttpResponse& res) {
    const auto form = FormData::parse(req.body, loginFields);
    if (!form) return fail(res, 400);
    const std::string* typed = form->field("userName");
    const std::string* password = form->field("userPass");
    const std::string* member = form->field("member");
    const std::string* score = form->field("userScore");
    if (typed == nullptr || password == nullptr || member == nullptr || score == nullptr) return fail(res, 400);
    const auto normalised = UserName::normalised(*typed);
    if (!fieldRules::isValidUserName(*typed) || !normalised || !fieldRules::isValidUserName(*normalised) ||
        !fieldRules::isValidPassword(*password) || (*member != "0" && *member != "1") ||
        !fieldRules::parseScore(*score)) {
        return fail(res, 400);
    }
    const std::string* name = &*normalised;

    if (*member == "0") {
        // A look-alike of another name is no name of its own.
        if (!UserName::isDistinct(*name)) return fail(res, 400);
        // A taken name is answered without paying for a hash; the insert below still decides
        // races between two registrations of one name.
        if (store.hasUser(*name)) return answer(res, "0");
        std::optional<std::string> hash;
        const auto outcome = hashPool.run([&] { hash = PasswordHasher::hash(*password); }, req.clientGone);
        if (outcome != HashPool::Outcome::done) return fail(res, 503);
        if (!hash) return fail(res, 503);
        const auto registration = store.addUser(*name, *hash);
        if (registration != UserStore::Registration::added) return answer(res, "0");
        res.setHeader(ScoreToken::header, guards.tokens.issue(*name));
        return answer(res, "1");
    }

    // An account whose stored spelling could not be normalised (another account had taken the
    // normalised one) is found as it was typed, exactly.
    const bool storedAsTyped = *typed != *name && store.hasUser(*typed);
    // endOthers=1: the tokens of every other device that logged in as this name upload nothing
    // more (a computer at school that someone forgot to log out of).
    const std::string* endOthers = form->field("endOthers");
    if (endOthers != nullptr && *endOthers != "0" && *endOthers != "1") return fail(res, 400);
    logIn(req, storedAsTyped ? *typed : *name, *password, form->field("token"),
          endOthers != nullptr && *endOthers == "1", res);
}

void ScoreService::logIn(const HttpRequest& req, const std::string& name, const std::string& password,
                         const std::string* token, bool endOtherTokens, HttpResponse& res) {
    // A game that logged in as this name before sends the token it got then: the device has
    // known the password, so a lock that others' guesses put on the name does not hold for it.
    const bool deviceProven = token != nullptr && !token->empty() && guards.tokens.verify(name, *token);
    const std::string client = guards.proxies != nullptr ? guards.proxies->clientAddress(req) : req.remoteAddress;
    auto attempt = guards.logins.attempt(name, client, deviceProven);
    // Locked out: the same "3" as a wrong password, and no hash spent on it.
    if (attempt.refused()) return answer(res, "3");
    if (attempt.busy()) return fail(res, 503);
    if (attempt.delay().count() > 0) {
        const WorkThreads::Waiting waiting;
        std::this_thread::sleep_for(attempt.delay());
    }
    const auto stored = store.passwordHash(name);
    bool matches = false;
    const std::string& against = stored ? *stored : dummyHash;
    const auto outcome = hashPool.run(
        [&] {
            // Verified whether or not the name exists; only then is the answer decided.
            const bool verified = PasswordHasher::verify(against, password);
            matches = verified && stored.has_value();
        },
        req.clientGone, attempt.delay());
    if (outcome != HashPool::Outcome::done) return fail(res, 503);
    if (!matches) {
        attempt.failed();
        return answer(res, "3");
    }
    attempt.succeeded();
    const std::string fresh = guards.tokens.issue(name);
    if (endOtherTokens) store.endTokensBefore(name, *guards.tokens.issuedAt(name, fresh));
    res.setHeader(ScoreToken::header, fresh);
    answer(res, "2");
}

std::optional<ScoreService::Upload> ScoreService::checkUpload(const HttpRequest& req, HttpResponse& res) const {
    const auto form = FormData::parse(req.body, uploadFields);
    if (!form) return fail(res, 400), std::nullopt;
    const std::string* name = form->field("userName");
    const std::string* scoreText = form->field("userScore");
    if (name == nullptr || scoreText == nullptr) return fail(res, 400), std::nullopt;
    const auto score = fieldRules::parseScore(*scoreText);
    if (!score) return fail(res, 400), std::nullopt;
    // The game uploads with an empty name when nobody has logged in: nothing to do, not an error.
    if (name->empty()) return std::nullopt;
    if (!fieldRules::isValidUserName(*name)) return fail(res, 400), std::nullopt;
    const auto normalised = UserName::normalised(*name);
    if (!normalised) return fail(res, 400), std::nullopt;
    if (normalised->empty()) return std::nullopt;
    // Only a game that logged in as this name holds its token. An empty token is what a game
    // that has none sends. The token names the account as it is stored: normalised, or as typed
    // for one whose normalised name another account had.
    const std::string* token = form->field("token");
    const bool untokened = token == nullptr || token->empty();
    if (untokened) {
        if (!guards.acceptUntokenedScores) return fail(res, 403), std::nullopt;
        return Upload{*normalised, *score, UserStore::anyToken};
    }
    if (const auto issued = guards.tokens.issuedAt(*normalised, *token)) return Upload{*normalised, *score, *issued};
    if (*normalised != *name) {
        if (const auto issued = guards.tokens.issuedAt(*name, *token)) return Upload{*name, *score, *issued};
    }
    return fail(res, 403), std::nullopt;
}

void ScoreService::updateScore(const HttpRequest& req, HttpResponse& res) {
    if (const auto upload = checkUpload(req, res)) store.raiseScore(upload->name, upload->score, upload->tokenIssued);
}

HttpRouter::Quick ScoreService::updateScoreLater(const HttpRequest& req, HttpResponse& res,
                                                 const HttpRouter::Finish& finish) {
    if (!isReadableForm(req, res)) return HttpRouter::Quick::answered;
    const auto upload = checkUpload(req, res);
    if (!upload) return HttpRouter::Quick::answered;
    // The reply goes out only once the score is committed, as on a worker; only nobody waits.
    const bool started =
        store.raiseScoreLater(upload->name, upload->score, upload->tokenIssued,
                              [finish](std::exception_ptr error, bool) { finish(HttpResponse(), error); });
    return started ? HttpRouter::Quick::started : HttpRouter::Quick::declined;
}

void ScoreService::getScore(HttpResponse& res) {
    res.setContent(*store.boardJson(boardSize), "application/json; charset=utf-8");
}

bool ScoreService::getCachedScore(HttpResponse& res) {
    const auto board = store.cachedBoardJson(boardSize);
    if (!board) return false;
    res.setContent(*board, "application/json; charset=utf-8");
    return true;
}

}  // namespace server
