#include "server/store/sqlite_user_store.h"

#include <chrono>
#include <cstdint>

namespace server {

namespace {

Database& prepared(Database& db) {
    db.exec("PRAGMA journal_mode=WAL");
    // FULL makes a commit survive a power cut too, not only a killed process; group commit
    // keeps its fsync affordable.
    db.exec("PRAGMA synchronous=FULL");
    db.exec(
        "CREATE TABLE IF NOT EXISTS users ("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL UNIQUE,"
        " passHash TEXT NOT NULL,"
        " score INTEGER NOT NULL DEFAULT 0,"
        " reached INTEGER NOT NULL)");
    // Tokens issued before this (milliseconds since 1970) upload nothing: a login ended them. Files
    // from before it get the column, 0 for every account.
    try {
        db.exec("ALTER TABLE users ADD COLUMN tokensSince INTEGER NOT NULL DEFAULT 0");
    } catch (const DatabaseError&) {
        // There already, perhaps added by another server at this moment; the statements below
        // fail on a file without it.
    }
    db.exec("CREATE INDEX IF NOT EXISTS usersByRank ON users (score DESC, reached ASC)");
    // Keeps the next "reached" number, read inside each write, a lookup rather than a scan.
    db.exec("CREATE INDEX IF NOT EXISTS usersByReached ON users (reached)");
    // Wrong logins, one row per key (kind 0 a name, 1 a client address), shared by every server
    // on the file like the rest of it.
    db.exec(
        "CREATE TABLE IF NOT EXISTS loginFailures ("
        " id INTEGER PRIMARY KEY,"
        " kind INTEGER NOT NULL,"
        " key TEXT NOT NULL,"
        " at INTEGER NOT NULL)");
    db.exec("CREATE INDEX IF NOT EXISTS loginFailuresByKey ON loginFailures (kind, key, at)");
    db.exec("CREATE INDEX IF NOT EXISTS loginFailuresByAge ON loginFailures (at)");
    return db;
}

// Orders equal scores by who reached them first. Taken from the file inside the write
// transaction, so a server sharing the file never hands out a number already used.
#define NEXT_REACHED "(SELECT coalesce(max(reached), 0) + 1 FROM users)"

// Rows the window let go, and the oldest past the number kept: a few each write, which is more
// than a write adds, so the table never grows past what the window and the cap hold.
constexpr std::int64_t pruneBatch = 8;

std::int64_t milliseconds(LockoutStore::Time at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

std::int64_t count(std::size_t value) { return static_cast<std::int64_t>(value); }

}  // namespace

SqliteUserStore::SqliteUserStore(const std::filesystem::path& file, std::chrono::milliseconds maxAge)
    : writeDb(file),
      readDb(file),
      insertUser(prepared(writeDb),
                 "INSERT INTO users (name, passHash, score, reached) VALUES (?1, ?2, 0, " NEXT_REACHED
                 ")"
                 " ON CONFLICT (name) DO NOTHING"),
      updateScore(writeDb, "UPDATE users SET score = ?2, reached = " NEXT_REACHED
                           " WHERE name = ?1 AND score < ?2 AND tokensSince <= ?3"),
      endTokens(writeDb, "UPDATE users SET tokensSince = max(tokensSince, ?2) WHERE name = ?1"),
      selectHash(readDb, "SELECT passHash FROM users WHERE name = ?1"),
      selectBoard(readDb, "SELECT name, score FROM users ORDER BY score DESC, reached ASC LIMIT ?1"),
      // Changes with every commit of another connection: this process's writer or another server.
      selectDataVersion(readDb, "PRAGMA data_version"),
      // Each count stops at its limit, so a name with many failures costs no more to check.
      selectFailures(readDb,
                     "SELECT (SELECT count(*) FROM (SELECT 1 FROM loginFailures"
                     "         WHERE kind = 0 AND key = ?1 AND at > ?3 LIMIT ?4)),"
                     "       (SELECT count(*) FROM (SELECT 1 FROM loginFailures"
                     "         WHERE kind = 1 AND key >= ?2 AND key < ?6 AND at > ?3 LIMIT ?5))"),
      insertFailure(writeDb, "INSERT INTO loginFailures (kind, key, at) VALUES (?1, ?2, ?3)"),
      pruneFailures(writeDb,
                    "DELETE FROM loginFailures WHERE id IN"
                    " (SELECT id FROM loginFailures WHERE at <= ?1 ORDER BY at LIMIT ?3)"
                    " OR id IN (SELECT id FROM loginFailures"
                    "  WHERE id <= (SELECT max(id) FROM loginFailures) - ?2 ORDER BY id LIMIT ?3)"),
      deleteNameFailures(writeDb, "DELETE FROM loginFailures WHERE (kind = 0 AND key = ?1) OR (kind = 1 AND key = ?2)"),
      boardMaxAge(maxAge),
      writer(writeDb, [this] { changes.fetch_add(1, std::memory_order_release); }) {}

SqliteUserStore::~SqliteUserStore() = default;

std::optional<std::string> SqliteUserStore::passwordHash(std::string_view name) {
    std::lock_guard lock(readMutex);
    selectHash.reset().bind(1, name);
    std::optional<std::string> hash;
    if (selectHash.step()) hash = std::string(selectHash.textColumn(0));
    selectHash.reset();
    return hash;
}

UserStore::Registration SqliteUserStore::addUser(std::string_view name, std::string_view hash) {
    const bool added = writer.apply([&](Database& db) {
        insertUser.reset().bind(1, name).bind(2, hash);
        insertUser.step();
        return db.changes() > 0;
    });
    return added ? Registration::added : Registration::nameTaken;
}

bool SqliteUserStore::raiseScore(std::string_view name, std::int32_t score, std::int64_t tokenIssued) {
    return writer.apply([&](Database& db) {
        updateScore.reset().bind(1, name).bind(2, std::int64_t{score}).bind(3, tokenIssued);
        updateScore.step();
        return db.changes() > 0;
    });
}

void SqliteUserStore::endTokensBefore(std::string_view name, std::int64_t issued) {
    writer.apply([&](Database& db) {
        endTokens.reset().bind(1, name).bind(2, issued);
        endTokens.step();
        return db.changes() > 0;
    });
}

bool SqliteUserStore::raiseScoreLater(std::string_view name, std::int32_t score, std::int64_t tokenIssued,
                                      Raised done) {
    writer.submit(
        [this, owned = std::string(name), score, tokenIssued](Database& db) {
            updateScore.reset().bind(1, owned).bind(2, std::int64_t{score}).bind(3, tokenIssued);
            updateScore.step();
            return db.changes() > 0;
        },
        std::move(done));
    return true;
}

std::int64_t SqliteUserStore::dataVersion() {
    std::lock_guard lock(readMutex);
    selectDataVersion.reset();
    selectDataVersion.step();
    const std::int64_t version = selectDataVersion.intColumn(0);
    selectDataVersion.reset();
    return version;
}

std::shared_ptr<const std::string> SqliteUserStore::boardJson(int limit) {
    std::lock_guard lock(boardMutex);
    // Both read before the board: a commit in between only makes the next request look again.
    const std::uint64_t seen = changes.load(std::memory_order_acquire);
    const auto checkedAt = BoardCache::Clock::now();
    const std::int64_t version = dataVersion();
    const auto kept = board.entry();
    auto json = kept && kept->version == version && kept->limit == limit
                    ? kept->json
                    : std::make_shared<const std::string>(buildBoard(limit));
    board.keep({json, limit, seen, version, checkedAt});
    return json;
}

std::shared_ptr<const std::string> SqliteUserStore::cachedBoardJson(int limit) {
    return board.fresh(limit, changes.load(std::memory_order_acquire), boardMaxAge);
}

std::string SqliteUserStore::buildBoard(int limit) {
    Rows rows;
    {
        std::lock_guard lock(readMutex);
        selectBoard.reset().bind(1, std::int64_t{limit});
        while (selectBoard.step()) rows.emplace_back(selectBoard.textColumn(0), selectBoard.intColumn(1));
        selectBoard.reset();
    }
    return boardText(rows);
}

LockoutStore::Counts SqliteUserStore::recentFailures(const Keys& keys, Time since) {
    const std::string from = addressRowsFrom(keys.address);
    const std::string below = addressRowsBelow(keys.address);
    std::lock_guard lock(readMutex);
    selectFailures.reset()
        .bind(1, keys.name)
        .bind(2, from)
        .bind(3, milliseconds(since))
        .bind(4, count(keys.nameLimit))
        .bind(5, count(keys.addressLimit))
        .bind(6, below);
    selectFailures.step();
    const Counts counts{static_cast<std::size_t>(selectFailures.intColumn(0)),
                        static_cast<std::size_t>(selectFailures.intColumn(1))};
    selectFailures.reset();
    return counts;
}

void SqliteUserStore::addFailure(const Keys& keys, Time at, const Retention& retention) {
    const std::string addressKey = addressRowKey(keys.address, keys.name);
    writer.apply([&](Database&) {
        if (keys.nameLimit > 0) {
            insertFailure.reset().bind(1, std::int64_t{0}).bind(2, keys.name).bind(3, milliseconds(at));
            insertFailure.step();
        }
        if (keys.addressLimit > 0) {
            insertFailure.reset().bind(1, std::int64_t{1}).bind(2, addressKey).bind(3, milliseconds(at));
            insertFailure.step();
        }
        pruneFailures.reset()
            .bind(1, milliseconds(retention.expired))
            .bind(2, count(retention.keep))
            .bind(3, pruneBatch);
        pruneFailures.step();
        return true;
    });
}

void SqliteUserStore::forgive(const Keys& keys) {
    const std::string addressKey = addressRowKey(keys.address, keys.name);
    writer.apply([&](Database& db) {
        deleteNameFailures.reset().bind(1, keys.name).bind(2, addressKey);
        deleteNameFailures.step();
        return db.changes() > 0;
    });
}

UserStore::Renaming SqliteUserStore::normaliseNames() {
    Named rows;
    {
        std::lock_guard lock(readMutex);
        Statement all(readDb, "SELECT id, name FROM users ORDER BY id");
        while (all.step()) rows.emplace_back(all.intColumn(0), std::string(all.textColumn(1)));
    }
    const Named renames = renamesOf(rows);
    Renaming done;
    if (renames.empty()) return done;
    writer.apply([&](Database& db) {
        Statement rename(
            db, "UPDATE users SET name = ?2 WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM users WHERE name = ?2)");
        for (const auto& [id, name] : renames) {
            rename.reset().bind(1, id).bind(2, name);
            rename.step();
            if (db.changes() > 0) {
                ++done.renamed;
            } else {
                done.collisions.push_back(collision(id));
            }
        }
        return done.renamed > 0;
    });
    return done;
}

bool SqliteUserStore::answers() {
    try {
        std::lock_guard lock(readMutex);
        selectHash.reset().bind(1, std::string_view{});
        selectHash.step();
        selectHash.reset();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace server
