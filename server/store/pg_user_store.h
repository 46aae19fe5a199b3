#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/board_cache.h"
#include "server/store/pg_pool.h"
#include "server/store/score_batcher.h"
#include "server/store/user_store.h"

namespace server {

// The store in a PostgreSQL database, shared by any number of server processes on any number
// of machines. Each change is one statement committed on its own (PostgreSQL groups the
// commits of concurrent sessions itself), but for score uploads, which come in batches; the
// unique name decides racing registrations and the row lock of an UPDATE makes "keep the
// higher score" hold across processes.
class PgUserStore : public UserStore {
public:
    // Connects once to create the tables if missing; throws DatabaseError when it cannot.
    PgUserStore(const std::string& address, const Settings& settings);

    std::optional<std::string> passwordHash(std::string_view name) override;
    Registration addUser(std::string_view name, std::string_view passwordHash) override;
    bool raiseScore(std::string_view name, std::int32_t score, std::int64_t tokenIssued) override;
    bool raiseScoreLater(std::string_view name, std::int32_t score, std::int64_t tokenIssued, Raised done) override;
    void endTokensBefore(std::string_view name, std::int64_t issued) override;
    // Cached for at most Settings::boardMaxAge, and rebuilt at once after a change through this
    // process.
    std::shared_ptr<const std::string> boardJson(int limit) override;
    std::shared_ptr<const std::string> cachedBoardJson(int limit) override;
    bool answers() override;
    Renaming normaliseNames() override;

    Counts recentFailures(const Keys& keys, Time since) override;
    void addFailure(const Keys& keys, Time at, const Retention& retention) override;
    void forgive(const Keys& keys) override;

private:
    using Clock = std::chrono::steady_clock;

    std::string buildBoard(int limit);
    std::vector<bool> raiseScores(const std::vector<ScoreBatcher::Raise>& raises);

    // Batches stored at once by one process: the next one gathers while one commits. More at
    // once measured worse (two servers at 256 connections: p99 7-9 ms with one each, 8-12 ms
    // with two, 15-25 ms with four or eight), as they only split the batches.
    static constexpr std::size_t batchRunners = 1;
    static constexpr std::size_t maxBatch = 512;

    const std::string address;
    PgPool pool;
    const std::chrono::milliseconds boardMaxAge;
    // Counts this process's changes, so that a board built before one is not served after it.
    std::atomic<std::uint64_t> changes{0};

    // One rebuild at a time; readers of the cache never take it.
    std::mutex boardMutex;
    BoardCache board;
    // Last, so that it stores what is still queued while everything it uses is still there.
    ScoreBatcher batcher;
};

}  // namespace server
