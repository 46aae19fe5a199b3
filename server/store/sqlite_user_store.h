#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/batch_writer.h"
#include "server/store/board_cache.h"
#include "server/store/database.h"
#include "server/store/statement.h"
#include "server/store/user_store.h"

namespace server {

// The store in one SQLite file in WAL mode. Changes go through the BatchWriter and return only
// once committed; reads use a connection of their own, which WAL lets run beside the writer.
// Another server process may share the file (two games side by side), so nothing the file holds
// is kept only in this process.
class SqliteUserStore : public UserStore {
public:
    // boardMaxAge: how long another process's commit may be missing from the board; 0 asks the
    // file at every request.
    SqliteUserStore(const std::filesystem::path& file, std::chrono::milliseconds boardMaxAge);
    ~SqliteUserStore() override;

    std::optional<std::string> passwordHash(std::string_view name) override;
    Registration addUser(std::string_view name, std::string_view passwordHash) override;
    bool raiseScore(std::string_view name, std::int32_t score, std::int64_t tokenIssued) override;
    bool raiseScoreLater(std::string_view name, std::int32_t score, std::int64_t tokenIssued, Raised done) override;
    void endTokensBefore(std::string_view name, std::int64_t issued) override;
    // Asks the file whether any process committed since the board was read, and rebuilds it only
    // then.
    std::shared_ptr<const std::string> boardJson(int limit) override;
    // Without asking the file: the board while this process has changed nothing since it was
    // read and the file was asked within boardMaxAge.
    std::shared_ptr<const std::string> cachedBoardJson(int limit) override;
    bool answers() override;
    Renaming normaliseNames() override;

    Counts recentFailures(const Keys& keys, Time since) override;
    void addFailure(const Keys& keys, Time at, const Retention& retention) override;
    void forgive(const Keys& keys) override;

private:
    std::string buildBoard(int limit);
    std::int64_t dataVersion();

    Database writeDb;
    Database readDb;
    std::mutex readMutex;
    Statement insertUser;
    Statement updateScore;
    Statement endTokens;
    Statement selectHash;
    Statement selectBoard;
    Statement selectDataVersion;
    Statement selectFailures;
    Statement insertFailure;
    Statement pruneFailures;
    Statement deleteNameFailures;

    const std::chrono::milliseconds boardMaxAge;
    // Commits of this process that changed something, counted before their replies go out.
    std::atomic<std::uint64_t> changes{0};
    // One rebuild at a time; readers of the cache never take it.
    std::mutex boardMutex;
    BoardCache board;

    // Last: its thread must stop before the statements it uses go away.
    BatchWriter writer;
};

}  // namespace server
