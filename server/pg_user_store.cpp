#include "server/pg_user_store.h"

#include <charconv>

namespace {

// Any fixed number: the key of the advisory lock under which servers starting together create
// the tables one after another (CREATE ... IF NOT EXISTS alone races in PostgreSQL).
constexpr const char* createSchema =
    "BEGIN;"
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
    "CREATE SEQUENCE IF NOT EXISTS users_reached;"
    "CREATE INDEX IF NOT EXISTS users_by_rank ON users (score DESC, reached ASC);"
    "COMMIT";

void prepareStatements(PgConnection& db) {
    db.prepare("select_hash", "SELECT pass_hash FROM users WHERE name = $1");
    db.prepare("insert_user",
               "INSERT INTO users (name, pass_hash, reached) VALUES ($1, $2, nextval('users_reached'))"
               " ON CONFLICT (name) DO NOTHING");
    // The row lock orders concurrent raises, and each re-checks the condition on the row it
    // waited for: a score never goes down, whichever server the uploads come through.
    db.prepare("raise_score",
               "UPDATE users SET score = $2, reached = nextval('users_reached') WHERE name = $1 AND score < $2");
    db.prepare("select_board", "SELECT name, score FROM users ORDER BY score DESC, reached ASC LIMIT $1");
    db.prepare("ping", "SELECT 1 FROM users LIMIT 1");
}

std::int64_t number(std::string_view text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

PgUserStore::PgUserStore(const std::string& address, const Settings& settings)
    : pool(address, settings.connections, prepareStatements), boardMaxAge(settings.boardMaxAge) {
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

bool PgUserStore::raiseScore(std::string_view name, std::int32_t score) {
    const std::string text = std::to_string(score);
    const auto db = pool.lease();
    const bool raised = db->run("raise_score", {name, text}).changed() > 0;
    if (raised) ++changes;
    return raised;
}

std::shared_ptr<const std::string> PgUserStore::boardJson(int limit) {
    if (boardMaxAge.count() <= 0) return std::make_shared<const std::string>(buildBoard(limit));
    // One rebuild at a time: the requests that wait for it then share it, and a board is never
    // replaced by one that was queried before it.
    std::lock_guard lock(boardMutex);
    const auto now = Clock::now();
    const std::uint64_t seen = changes.load();
    if (!board || boardLimit != limit || boardChanges != seen || now - boardQueriedAt > boardMaxAge) {
        board = std::make_shared<const std::string>(buildBoard(limit));
        boardLimit = limit;
        boardChanges = seen;
        boardQueriedAt = now;
    }
    return board;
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

bool PgUserStore::answers() {
    try {
        const auto db = pool.lease();
        db->run("ping", {});
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
