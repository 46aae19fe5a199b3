#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/pg_connection.h"

namespace server {

// At most `size` connections to one PostgreSQL database, opened when first needed and lent to
// one request at a time. A connection that lost its server is dropped when it comes back, and a
// new one is opened in its place on the next loan, so the pool recovers once the server does.
class PgPool {
public:
    // Runs on every new connection before its first loan (prepares the statements).
    using Setup = std::function<void(PgConnection&)>;

    class Lease {
    public:
        Lease(PgPool& pool, std::unique_ptr<PgConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection* operator->() const { return connection.get(); }

    private:
        PgPool& pool;
        std::unique_ptr<PgConnection> connection;
    };

    PgPool(std::string address, std::size_t size, Setup setup);

    // Waits for an idle connection or opens one; throws DatabaseError when it cannot connect.
    Lease lease();

private:
    void giveBack(std::unique_ptr<PgConnection> connection);

    const std::string address;
    const std::size_t size;
    const Setup setup;
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<PgConnection>> idle;
    std::size_t open = 0;  // idle and lent together
};

}  // namespace server
