#pragma once

#include <cstdint>
#include <string_view>

#include "server/store/database.h"

struct sqlite3_stmt;

namespace server {

// A prepared statement; every value from outside is bound, never spliced into SQL.
// Each use starts with reset(), which also ends the read snapshot of the previous use.
class Statement {
public:
    Statement(Database& db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& reset();
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    // True while a row is available.
    bool step();
    std::string_view textColumn(int index) const;
    std::int64_t intColumn(int index) const;

private:
    Database& db;
    sqlite3_stmt* statement = nullptr;
    const char* sql;
};

}  // namespace server
