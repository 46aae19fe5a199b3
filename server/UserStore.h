#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "BatchWriter.h"
#include "Database.h"
#include "Statement.h"

// Users, their password hashes and best scores, in one SQLite file in WAL mode. Changes go
// through the BatchWriter and return only once committed; reads use a connection of their own,
// which WAL lets run beside the writer.
class UserStore {
public:
  enum class Registration { added, nameTaken };

  explicit UserStore(const std::filesystem::path &file);
  ~UserStore();

  bool hasUser(std::string_view name);
  std::optional<std::string> passwordHash(std::string_view name);
  Registration addUser(std::string_view name, std::string_view passwordHash);
  // Keeps the higher of the stored and the given score; unknown names change nothing.
  // Returns whether the stored score rose.
  bool raiseScore(std::string_view name, std::int32_t score);
  // The best `limit` users as the JSON the clients read, rebuilt only after a change.
  std::shared_ptr<const std::string> boardJson(int limit);

private:
  std::int64_t nextReached();
  std::string buildBoard(int limit);

  Database writeDb;
  Database readDb;
  std::mutex readMutex;
  Statement insertUser;
  Statement updateScore;
  Statement selectHash;
  Statement selectBoard;
  // Orders equal scores by who reached them first; only the writer thread touches it.
  std::int64_t reachedCounter = 0;

  std::atomic<std::uint64_t> generation{1};
  std::mutex boardMutex;
  std::uint64_t boardGeneration = 0;
  int boardLimit = -1;
  std::shared_ptr<const std::string> board;

  // Last: its thread must stop before the statements it uses go away.
  BatchWriter writer;
};
