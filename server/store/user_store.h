#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/home_call.h"
#include "server/store/lockout_store.h"

namespace server {

// Users, their password hashes and best scores, and the wrong logins of the lockout. Every change
// is durable before it returns, and nothing another server process would need is kept only in
// this one: any number of servers may share one store.
class UserStore : public LockoutStore {
public:
    enum class Registration { added, nameTaken };

    struct Settings {
        // PostgreSQL connections one server process keeps at most.
        std::size_t connections = 8;
        // How long another server's changes may be missing from the board; 0 asks the store at
        // every request. This process's own changes show at once either way.
        std::chrono::milliseconds boardMaxAge{1000};
    };

    ~UserStore() override = default;

    // A postgresql:// (or postgres://) address is a PostgreSQL database, anything else a
    // SQLite file.
    static bool isDatabaseAddress(std::string_view where);
    static std::unique_ptr<UserStore> open(const std::string& where, const Settings& settings);
    static std::unique_ptr<UserStore> open(const std::string& where);

    bool hasUser(std::string_view name) { return passwordHash(name).has_value(); }
    virtual std::optional<std::string> passwordHash(std::string_view name) = 0;
    virtual Registration addUser(std::string_view name, std::string_view passwordHash) = 0;
    // What an upload's token allows when no token is asked for (untokened uploads, tools).
    static constexpr std::int64_t anyToken = INT64_MAX;
    // Keeps the higher of the stored and the given score; unknown names change nothing, and
    // neither does an upload whose token was issued (milliseconds since 1970) before the name's tokens
    // were ended. Returns whether the stored score rose.
    virtual bool raiseScore(std::string_view name, std::int32_t score, std::int64_t tokenIssued = anyToken) = 0;
    // raiseScore without waiting: done is called once the change is durable (or has failed),
    // on a thread of the store's, and runs at its home. False, and done never runs, for a store that cannot.
    using Raised = HomeCall<std::exception_ptr, bool>;
    virtual bool raiseScoreLater(std::string_view, std::int32_t, std::int64_t, Raised) { return false; }
    // A login that ends the name's other tokens: those issued before `issued` upload nothing more.
    virtual void endTokensBefore(std::string_view name, std::int64_t issued) = 0;
    // The best `limit` users, best first and equal scores by who reached them first, as the
    // JSON the clients read.
    virtual std::shared_ptr<const std::string> boardJson(int limit) = 0;
    // The board boardJson would return, when it has it at hand: no query, no waiting on a lock.
    // nullptr when it would have to rebuild it (or cannot tell without waiting).
    virtual std::shared_ptr<const std::string> cachedBoardJson(int) { return nullptr; }
    // Whether the store answers a query now: what /health reports to a load balancer.
    virtual bool answers() = 0;

    // Names stored before they were normalised get their normalised spelling, unless another
    // account has it already: those two are not merged (each has its own password and score)
    // but reported, and the old spelling keeps logging in. Run at every start; cheap once done.
    struct Renaming {
        std::size_t renamed = 0;
        // A line for the log for each account left as it was, naming it by its id.
        std::vector<std::string> collisions;
    };
    virtual Renaming normaliseNames() = 0;

protected:
    // The renames to make, of (id, name) rows, in id order: the older account keeps the plain
    // spelling when two old ones normalise alike.
    using Named = std::vector<std::pair<std::int64_t, std::string>>;
    static Named renamesOf(const Named& rows);
    static std::string collision(std::int64_t id);
    using Rows = std::vector<std::pair<std::string, std::int64_t>>;
    static std::string boardText(const Rows& rows);
};

}  // namespace server
