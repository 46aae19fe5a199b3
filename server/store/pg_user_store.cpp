#include "server/store/pg_user_store.h"

#include <charconv>
#include <chrono>
#include <string>

namespace server {

namespace {

// Any fixed number: the key of the advisory lock under which servers starting together create
// the tables one after another (CREATE ... IF NOT EXISTS alone races in PostgreSQL).
constexpr const char* createSchema =
    "BEGIN;"
    // Each IF NOT EXISTS of a table already there is a NOTICE on stderr at every start otherwise.
    "SET LOCAL client_min_messages = warning;"
    "SELECT pg_advisory_xact_lock(4711002);"
    // COLLATE "C": names are equal only when their bytes are, whatever the database's locale.
    "CREATE TABLE IF NOT EXISTS users ("
    " id bigserial PRIMARY KEY,"
    " name text COLLATE \"C\" NOT NULL UNIQUE,"
    " pass_hash text NOT NULL,"
    " score integer NOT NULL DEFAULT 0,"
    " reached bigint NOT NULL);"
    // Orders equal scores by who reached them first; a sequence hands out increasing numbers to
    // every server at once without a lock.
    // Tokens issued before this (milliseconds since 1970) upload nothing: a login ended them.
    "ALTER TABLE users ADD COLUMN IF NOT EXISTS tokens_since bigint NOT NULL DEFAULT 0;"
    "CREATE SEQUENCE IF NOT EXISTS users_reached;"
    "CREATE INDEX IF NOT EXISTS users_by_rank ON users (score DESC, reached ASC);"
    // Wrong logins, one row per key (kind 0 a name, 1 a client address): rows, not counters,
    // so that failures stored at once by two servers both count.
    "CREATE TABLE IF NOT EXISTS login_failures ("
    " id bigserial PRIMARY KEY,"
    " kind smallint NOT NULL,"
    " key text COLLATE \"C\" NOT NULL,"
    " at bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS login_failures_by_key ON login_failures (kind, key, at);"
    "CREATE INDEX IF NOT EXISTS login_failures_by_age ON login_failures (at);"
    "COMMIT";

// Rows the window let go, and the oldest past the number kept: a few each write, which is more
// than a write adds, so the table never grows past what the window and the cap hold.
#define PRUNE_BATCH "8"

void prepareStatements(PgConnection& db) {
    db.prepare("select_hash", "SELECT pass_hash FROM users WHERE name = $1");
    db.prepare("insert_user",
               "INSERT INTO users (name, pass_hash, reached) VALUES ($1, $2, nextval('users_reached'))"
               " ON CONFLICT (name) DO NOTHING");
    // The row lock orders concurrent raises, and each re-checks the condition on the row it
    // waited for: a score never goes down, whichever server the uploads come through.
    db.prepare("raise_score",
               "UPDATE users SET score = $2, reached = nextval('users_reached')"
               " WHERE name = $1 AND score < $2 AND tokens_since <= $3::bigint");
    db.prepare("end_tokens", "UPDATE users SET tokens_since = greatest(tokens_since, $2::bigint) WHERE name = $1");
    // A batch of raises in one statement and one commit. Per name the highest score counts (the
    // first of equal ones). The rows are locked in name order, so that batches of two servers
    // never wait for each other in a circle; and those that rise get their turn numbers in the
    // order the raises arrived, which is what orders equal scores on the board.
    db.prepare("raise_scores",
               "WITH batch AS ("
               "  SELECT DISTINCT ON (t.name) t.name, t.score, t.ord"
               "  FROM unnest($1::text[], $2::integer[], $3::bigint[]) WITH ORDINALITY AS t (name, score, issued, ord)"
               "  JOIN users e ON e.name = t.name COLLATE \"C\" AND e.tokens_since <= t.issued"
               "  ORDER BY t.name, t.score DESC, t.ord),"
               " locked AS MATERIALIZED ("
               "  SELECT u.id, b.score, b.ord FROM users u JOIN batch b ON u.name = b.name COLLATE \"C\""
               "  WHERE u.score < b.score ORDER BY u.name FOR UPDATE OF u),"
               " ranked AS MATERIALIZED ("
               "  SELECT id, score, ord, nextval('users_reached') AS reached FROM locked ORDER BY ord)"
               " UPDATE users u SET score = r.score, reached = r.reached FROM ranked r"
               " WHERE u.id = r.id AND u.score < r.score RETURNING r.ord");
    db.prepare("select_board", "SELECT name, score FROM users ORDER BY score DESC, reached ASC LIMIT $1");
    db.prepare("ping", "SELECT 1 FROM users LIMIT 1");
    // Each count stops at its limit, so a name with many failures costs no more to check.
    db.prepare("select_failures",
               "SELECT (SELECT count(*) FROM (SELECT 1 FROM login_failures"
               "         WHERE kind = 0 AND key = $1 AND at > $3 LIMIT $4) n),"
               "       (SELECT count(*) FROM (SELECT 1 FROM login_failures"
               "         WHERE kind = 1 AND key >= $2 AND key < $6 AND at > $3 LIMIT $5) a)");
    // One round trip: the new rows and the pruning. Rows another server is pruning right now are
    // skipped rather than waited for.
    db.prepare("add_failure",
               "WITH added AS ("
               "  INSERT INTO login_failures (kind, key, at)"
               "  SELECT f.kind, f.key, $5::bigint"
               "  FROM (VALUES (0::smallint, $1::text, $3::bigint), (1::smallint, $2::text, $4::bigint))"
               "    AS f (kind, key, counted)"
               "  WHERE f.counted > 0 RETURNING id),"
               " expired AS (SELECT id FROM login_failures WHERE at <= $6::bigint"
               "  ORDER BY at LIMIT " PRUNE_BATCH
               " FOR UPDATE SKIP LOCKED),"
               " surplus AS (SELECT id FROM login_failures WHERE id <= (SELECT max(id) FROM added) - $7::bigint"
               "  ORDER BY id LIMIT " PRUNE_BATCH
               " FOR UPDATE SKIP LOCKED)"
               " DELETE FROM login_failures WHERE id IN (SELECT id FROM expired UNION ALL SELECT id FROM surplus)");
    db.prepare("forgive_name", "DELETE FROM login_failures WHERE (kind = 0 AND key = $1) OR (kind = 1 AND key = $2)");
}

std::string milliseconds(LockoutStore::Time at) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
}

// An array literal of PostgreSQL's: every element quoted, so that no name can end one early or
// read as NULL.
std::string textArray(const std::vector<ScoreBatcher::Raise>& raises) {
    std::string text = "{";
    for (const auto& raise : raises) {
        if (text.size() > 1) text += ',';
        text += '"';
        for (const char c : raise.name) {
            if (c == '"' || c == '\\') text += '\\';
            text += c;
        }
        text += '"';
    }
    return text + '}';
}

std::string scoreArray(const std::vector<ScoreBatcher::Raise>& raises) {
    std::string text = "{";
    for (const auto& raise : raises) {
        if (text.size() > 1) text += ',';
        text += std::to_string(raise.score);
    }
    return text + '}';
}

std::int64_t number(std::string_view text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

PgUserStore::PgUserStore(const std::string& address, const Settings& settings)
    : address(address),
      pool(address, settings.connections, prepareStatements),
      boardMaxAge(settings.boardMaxAge),
      batcher(batchRunners, maxBatch,
              [this](const std::vector<ScoreBatcher::Raise>& raises) { return raiseScores(raises); }) {
    PgConnection(address).exec(createSchema);
}

std::optional<std::string> PgUserStore::passwordHash(std::string_view name) {
    const auto db = pool.lease();
    const auto result = db->run("select_hash", {name});
    if (result.rows() == 0) return std::nullopt;
    return std::string(result.text(0, 0));
}

UserStore::Registration PgUserStore::addUser(std::string_view name, std::string_view hash) {
    const auto db = pool.lease();
    const bool added = db->run("insert_user", {name, hash}).changed() > 0;
    if (added) ++changes;
    return added ? Registration::added : Registration::nameTaken;
}

bool PgUserStore::raiseScore(std::string_view name, std::int32_t score, std::int64_t tokenIssued) {
    const std::string text = std::to_string(score);
    const auto db = pool.lease();
    const bool raised = db->run("raise_score", {name, text, std::to_string(tokenIssued)}).changed() > 0;
    if (raised) ++changes;
    return raised;
}

bool PgUserStore::raiseScoreLater(std::string_view name, std::int32_t score, std::int64_t tokenIssued, Raised done) {
    batcher.submit(std::string(name), score, std::move(done), tokenIssued);
    return true;
}

void PgUserStore::endTokensBefore(std::string_view name, std::int64_t issued) {
    const auto db = pool.lease();
    db->run("end_tokens", {name, std::to_string(issued)});
}

std::vector<bool> PgUserStore::raiseScores(const std::vector<ScoreBatcher::Raise>& raises) {
    const std::string names = textArray(raises);
    const std::string scores = scoreArray(raises);
    std::string issued = "{";
    for (const auto& raise : raises) {
        if (issued.size() > 1) issued += ',';
        issued += std::to_string(raise.tokenIssued);
    }
    issued += '}';
    std::vector<bool> raised(raises.size(), false);
    const auto db = pool.lease();
    const auto result = db->run("raise_scores", {names, scores, issued});
    for (int row = 0; row < result.rows(); ++row) {
        const auto ord = number(result.text(row, 0));
        if (ord >= 1 && static_cast<std::size_t>(ord) <= raised.size())
            raised[static_cast<std::size_t>(ord) - 1] = true;
    }
    if (result.rows() > 0) ++changes;
    return raised;
}

std::shared_ptr<const std::string> PgUserStore::boardJson(int limit) {
    if (boardMaxAge.count() <= 0) return std::make_shared<const std::string>(buildBoard(limit));
    // One rebuild at a time: the requests that wait for it then share it, and a board is never
    // replaced by one that was queried before it.
    std::lock_guard lock(boardMutex);
    if (auto json = board.fresh(limit, changes.load(), boardMaxAge)) return json;
    const std::uint64_t seen = changes.load();
    const auto queriedAt = Clock::now();
    auto json = std::make_shared<const std::string>(buildBoard(limit));
    board.keep({json, limit, seen, 0, queriedAt});
    return json;
}

std::shared_ptr<const std::string> PgUserStore::cachedBoardJson(int limit) {
    return board.fresh(limit, changes.load(), boardMaxAge);
}

std::string PgUserStore::buildBoard(int limit) {
    const std::string count = std::to_string(limit);
    Rows rows;
    {
        const auto db = pool.lease();
        const auto result = db->run("select_board", {count});
        rows.reserve(static_cast<std::size_t>(result.rows()));
        for (int row = 0; row < result.rows(); ++row)
            rows.emplace_back(result.text(row, 0), number(result.text(row, 1)));
    }
    return boardText(rows);
}

LockoutStore::Counts PgUserStore::recentFailures(const Keys& keys, Time since) {
    const auto db = pool.lease();
    const auto result = db->run("select_failures", {keys.name, addressRowsFrom(keys.address), milliseconds(since),
                                                    std::to_string(keys.nameLimit), std::to_string(keys.addressLimit),
                                                    addressRowsBelow(keys.address)});
    return {static_cast<std::size_t>(number(result.text(0, 0))), static_cast<std::size_t>(number(result.text(0, 1)))};
}

void PgUserStore::addFailure(const Keys& keys, Time at, const Retention& retention) {
    const auto db = pool.lease();
    db->run("add_failure", {keys.name, addressRowKey(keys.address, keys.name), std::to_string(keys.nameLimit),
                            std::to_string(keys.addressLimit), milliseconds(at), milliseconds(retention.expired),
                            std::to_string(retention.keep)});
}

void PgUserStore::forgive(const Keys& keys) {
    const auto db = pool.lease();
    db->run("forgive_name", {keys.name, addressRowKey(keys.address, keys.name)});
}

UserStore::Renaming PgUserStore::normaliseNames() {
    // One server at a time: those starting together wait for the first, then find nothing left.
    PgConnection db(address);
    db.exec("BEGIN; SELECT pg_advisory_xact_lock(4711003)");
    db.prepare("all_names", "SELECT id, name FROM users ORDER BY id");
    db.prepare("rename",
               "UPDATE users SET name = $2 WHERE id = $1::bigint"
               " AND NOT EXISTS (SELECT 1 FROM users WHERE name = $2 COLLATE \"C\")");
    Named rows;
    const auto all = db.run("all_names", {});
    for (int row = 0; row < all.rows(); ++row)
        rows.emplace_back(number(all.text(row, 0)), std::string(all.text(row, 1)));
    Renaming done;
    for (const auto& [id, name] : renamesOf(rows)) {
        if (db.run("rename", {std::to_string(id), name}).changed() > 0) {
            ++done.renamed;
        } else {
            done.collisions.push_back(collision(id));
        }
    }
    db.exec("COMMIT");
    if (done.renamed > 0) ++changes;
    return done;
}

bool PgUserStore::answers() {
    try {
        const auto db = pool.lease();
        db->run("ping", {});
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace server
