#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "temp_folder.h"

enum class StoreKind { sqlite, postgresql };

// For test names and messages.
const char* storeName(StoreKind kind);
inline void PrintTo(StoreKind kind, std::ostream* out) { *out << storeName(kind); }

// A fresh, empty store for one test: a SQLite file in a temporary folder, or a database of its
// own on the tests' PostgreSQL server (tests/server/postgres_test_server.sh, started by ctest),
// dropped at the end.
class TestStore {
public:
    explicit TestStore(StoreKind kind);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // What the server's --db gets.
    const std::string& address() const { return where; }
    const std::filesystem::path& folder() const { return temp.path(); }
    const std::string& databaseName() const { return database; }

    // The test server's superuser address, or empty when the tests run without one (a test
    // binary started by hand rather than through ctest).
    static std::string postgresServer();
    // The superuser's password, which no server output may show.
    static std::string postgresPassword();
    // One statement as the superuser on the test server, outside this store's database.
    static void adminExec(const std::string& sql);

private:
    TempFolder temp;
    std::string database;
    std::string where;
};

// Skips the current test when it needs the PostgreSQL server and there is none.
#define SKIP_WITHOUT_POSTGRES(kind)                                                             \
    if ((kind) == StoreKind::postgresql && TestStore::postgresServer().empty())                 \
    GTEST_SKIP() << "no test PostgreSQL server: run through ctest, which starts one, or point " \
                    "BILGIYOLU_TEST_POSTGRES_FILE at a file holding a superuser's address"
