#include "server/store/pg_pool.h"

namespace server {

PgPool::Lease::Lease(PgPool& owner, std::unique_ptr<PgConnection> lent) : pool(owner), connection(std::move(lent)) {}

PgPool::Lease::~Lease() { pool.giveBack(std::move(connection)); }

PgPool::PgPool(std::string where, std::size_t most, Setup onConnect)
    : address(std::move(where)), size(most < 1 ? 1 : most), setup(std::move(onConnect)) {}

PgPool::Lease PgPool::lease() {
    {
        std::unique_lock lock(mutex);
        returned.wait(lock, [this] { return !idle.empty() || open < size; });
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return Lease(*this, std::move(connection));
        }
        ++open;  // this slot is ours while we connect, outside the lock
    }
    try {
        auto connection = std::make_unique<PgConnection>(address);
        if (setup) setup(*connection);
        return Lease(*this, std::move(connection));
    } catch (...) {
        giveBack(nullptr);
        throw;
    }
}

void PgPool::giveBack(std::unique_ptr<PgConnection> connection) {
    {
        std::lock_guard lock(mutex);
        if (connection && connection->usable()) {
            idle.push_back(std::move(connection));
        } else {
            --open;
        }
    }
    returned.notify_one();
}

}  // namespace server
