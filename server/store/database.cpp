#include "server/store/database.h"

#include <sqlite3.h>

namespace server {

Database::Database(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        const std::string message = connection != nullptr ? sqlite3_errmsg(connection) : "out of memory";
        sqlite3_close(connection);
        connection = nullptr;
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(connection, 1);
    // Another process (a backup, an sqlite3 shell) may hold the lock for a moment.
    sqlite3_busy_timeout(connection, 5000);
}

Database::~Database() { sqlite3_close(connection); }

void Database::exec(const char* sql) {
    if (sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

int Database::changes() const { return sqlite3_changes(connection); }

void Database::fail(const char* what) const {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(connection));
}

}  // namespace server
