#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace server {

// The store's messages (SQLite's and PostgreSQL's) name tables, columns and servers, never bound
// values or passwords, so they are safe to log.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One SQLite connection. Not shared between threads without the owner's own lock.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For statements without parameters only: anything from outside goes through Statement.
    void exec(const char* sql);
    sqlite3* handle() const { return connection; }
    // Rows changed by the last statement.
    int changes() const;
    [[noreturn]] void fail(const char* what) const;

private:
    sqlite3* connection = nullptr;
};

}  // namespace server
