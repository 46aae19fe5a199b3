// Puts N users ("user1" .. "userN", all with the one password given, scores spread out) into a
// fresh store (a SQLite file or a postgresql:// address), for the load test.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/auth/password_hasher.h"
#include "server/store/user_store.h"

using namespace server;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bilgiyolu-bench-fill FILE-OR-ADDRESS USERS PASSWORD\n");
        return 2;
    }
    const int users = std::atoi(argv[2]);
    if (!PasswordHasher::initialise()) return 1;
    // One real hash for everyone: logins then cost what they cost in production.
    const auto hash = PasswordHasher::hash(argv[3]);
    if (!hash) return 1;
    const auto store = UserStore::open(argv[1]);
    // Several writers at once, so that the group commit batches them as it does requests.
    std::vector<std::thread> writers;
    const int writerCount = 32;
    for (int w = 0; w < writerCount; ++w) {
        writers.emplace_back([&, w] {
            std::mt19937 own(static_cast<unsigned>(w));
            for (int i = w + 1; i <= users; i += writerCount) {
                const std::string name = "user" + std::to_string(i);
                store->addUser(name, *hash);
                store->raiseScore(name, std::uniform_int_distribution<int>(0, 100000)(own));
            }
        });
    }
    for (auto& writer : writers) writer.join();
    std::printf("filled %d users\n", users);
    return 0;
}
