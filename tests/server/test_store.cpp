#include "test_store.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "server/store/pg_connection.h"

using namespace server;

namespace {
std::atomic<int> nextDatabase{0};

// postgresql://user:password@host:port/postgres with another database name.
std::string withDatabase(const std::string& server, const std::string& name) {
    return server.substr(0, server.rfind('/') + 1) + name;
}
}  // namespace

const char* storeName(StoreKind kind) { return kind == StoreKind::sqlite ? "SQLite" : "PostgreSQL"; }

std::string TestStore::postgresServer() {
    const char* file = std::getenv("BILGIYOLU_TEST_POSTGRES_FILE");
    if (file == nullptr || *file == '\0') return {};
    std::ifstream in(file);
    std::string address;
    std::getline(in, address);
    if (address.empty()) throw std::runtime_error(std::string("no PostgreSQL address in ") + file);
    return address;
}

std::string TestStore::postgresPassword() {
    const std::string server = postgresServer();
    const std::size_t colon = server.find(':', server.find("://") + 3);
    return server.substr(colon + 1, server.find('@') - colon - 1);
}

void TestStore::adminExec(const std::string& sql) { PgConnection(postgresServer()).exec(sql.c_str()); }

TestStore::TestStore(StoreKind kind) {
    if (kind == StoreKind::sqlite) {
        where = (temp.path() / "bilgiyolu.sqlite").string();
        return;
    }
    database = "test_" + std::to_string(getpid()) + "_" + std::to_string(nextDatabase++);
    adminExec("CREATE DATABASE " + database);
    where = withDatabase(postgresServer(), database);
}

TestStore::~TestStore() {
    if (database.empty()) return;
    try {
        adminExec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The server's own cleanup removes the whole cluster at the end.
    }
}
