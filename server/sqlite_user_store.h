#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/batch_writer.h"
#include "server/database.h"
#include "server/statement.h"
#include "server/user_store.h"

// The store in one SQLite file in WAL mode. Changes go through the BatchWriter and return only
// once committed; reads use a connection of their own, which WAL lets run beside the writer.
// Another server process may share the file (two games side by side), so nothing the file holds
// is kept only in this process.
class SqliteUserStore : public UserStore {
public:
    explicit SqliteUserStore(const std::filesystem::path& file);
    ~SqliteUserStore() override;

    std::optional<std::string> passwordHash(std::string_view name) override;
    Registration addUser(std::string_view name, std::string_view passwordHash) override;
    bool raiseScore(std::string_view name, std::int32_t score) override;
    bool raiseScoreLater(std::string_view name, std::int32_t score, Raised done) override;
    // Rebuilt only after a change (by any process).
    std::shared_ptr<const std::string> boardJson(int limit) override;
    // Asks the file whether anything changed (a read of its shared memory, no disk) only when
    // neither lock is taken; nullptr otherwise.
    std::shared_ptr<const std::string> cachedBoardJson(int limit) override;
    bool answers() override;

    Counts recentFailures(const Keys& keys, Time since) override;
    void addFailure(const Keys& keys, Time at, const Retention& retention) override;
    void forgiveName(std::string_view name) override;

private:
    std::string buildBoard(int limit);
    std::int64_t dataVersion();

    Database writeDb;
    Database readDb;
    std::mutex readMutex;
    Statement insertUser;
    Statement updateScore;
    Statement selectHash;
    Statement selectBoard;
    Statement selectDataVersion;
    Statement selectFailures;
    Statement insertFailure;
    Statement pruneFailures;
    Statement deleteNameFailures;

    std::mutex boardMutex;
    std::int64_t boardVersion = -1;
    int boardLimit = -1;
    std::shared_ptr<const std::string> board;

    // Last: its thread must stop before the statements it uses go away.
    BatchWriter writer;
};
