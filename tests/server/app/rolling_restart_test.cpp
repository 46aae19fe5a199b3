// Debian's haproxy in front of two servers on one PostgreSQL, as the deployment kit sets them up:
// both are restarted, one after the other, while games upload and read the board through it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "http_probe.h"
#include "server/store/user_store.h"
#include "server_process.h"
#include "temp_folder.h"
#include "test_store.h"
#include "wait_until.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

const char* const haproxyBinary = "/usr/sbin/haproxy";

// A port nothing listens on now, for a process that must come back on the same one.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// haproxy in the foreground on a configuration of its own; stopped at the end.
class Haproxy {
public:
    // Its warnings and alerts (all that -db writes) go to `log`.
    Haproxy(const std::filesystem::path& config, const std::filesystem::path& log) {
        const std::string file = config.string();
        char* const argv[] = {const_cast<char*>(haproxyBinary), const_cast<char*>("-db"), const_cast<char*>("-f"),
                              const_cast<char*>(file.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (posix_spawn(&child, haproxyBinary, &actions, nullptr, argv, environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Haproxy() {
        if (child <= 0) return;
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    Haproxy(const Haproxy&) = delete;
    Haproxy& operator=(const Haproxy&) = delete;
    bool started() const { return child > 0; }

private:
    pid_t child = -1;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class RollingRestart : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POSTGRES(StoreKind::postgresql);
        if (!std::filesystem::exists(haproxyBinary)) GTEST_SKIP() << "no haproxy: tools/setup.sh --tests installs it";
        store = std::make_unique<TestStore>(StoreKind::postgresql);
    }

    std::unique_ptr<ServerProcess> serve(int port) const {
        // Draining lasts past the two failed checks that take a server out.
        return std::make_unique<ServerProcess>(
            store->address(), std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port),
                                                       "--drain-seconds", "2", "--trusted-proxy", "127.0.0.1"});
    }

    std::unique_ptr<TestStore> store;
    TempFolder folder;
};

TEST_F(RollingRestart, BothServersRestartedUnderLoadLoseNoRequestAndNoAcknowledgedUpload) {
    const int ports[2] = {freePort(), freePort()};
    std::unique_ptr<ServerProcess> servers[2] = {serve(ports[0]), serve(ports[1])};
    const int front = freePort();
    // The kit's haproxy.cfg, on loopback ports and with quicker checks.
    const auto config = folder.path() / "haproxy.cfg";
    std::ofstream(config) << "global\n"
                             "    maxconn 1000\n"
                             "defaults\n"
                             "    mode http\n"
                             "    timeout connect 2s\n"
                             "    timeout client 20s\n"
                             "    timeout server 20s\n"
                             "    retries 2\n"
                             "    option redispatch\n"
                             "frontend bilgiyolu\n"
                             "    bind 127.0.0.1:"
                          << front
                          << "\n"
                             "    option forwardfor\n"
                             "    default_backend servers\n"
                             "backend servers\n"
                             "    balance roundrobin\n"
                             "    option httpchk GET /health\n"
                             "    http-check expect status 200\n"
                             "    default-server inter 200ms fall 2 rise 2\n"
                             "    server s1 127.0.0.1:"
                          << ports[0]
                          << " check\n"
                             "    server s2 127.0.0.1:"
                          << ports[1] << " check\n";
    const auto haproxyLog = folder.path() / "haproxy.log";
    Haproxy haproxy(config, haproxyLog);
    ASSERT_TRUE(haproxy.started());
    const HttpProbe probe(front);
    ASSERT_TRUE(holdsWithin(10000ms, [&] { return probe.get("/health").status == 200; })) << readFile(haproxyLog);

    constexpr int games = 4;
    for (int game = 0; game < games; ++game)
        ASSERT_EQ(probe.registerUser("oyuncu" + std::to_string(game), "pw").body, "1");

    std::atomic<bool> stop{false};
    std::atomic<int> requests{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::vector<int> acknowledged(games, 0);
    std::vector<std::thread> load;
    for (int game = 0; game < games; ++game) {
        load.emplace_back([&, game] {
            const std::string name = "oyuncu" + std::to_string(game);
            for (int score = 1; !stop; ++score) {
                const auto upload = probe.uploadScore(name, std::to_string(score));
                const auto board = probe.get("/getScore.php");
                requests += 2;
                if (upload.status == 200) acknowledged[game] = score;
                if (upload.status != 200 || board.status != 200) {
                    std::lock_guard lock(failuresMutex);
                    failures.push_back(name + " " + std::to_string(score) + ": upload " +
                                       std::to_string(upload.status) + ", board " + std::to_string(board.status));
                }
            }
        });
    }
    const auto restart = [&](int which) {
        EXPECT_EQ(servers[which]->stop(SIGTERM), 0);
        servers[which] = serve(ports[which]);
        // Back in rotation: two good checks.
        std::this_thread::sleep_for(1s);
    };
    std::this_thread::sleep_for(500ms);
    restart(0);
    restart(1);
    stop = true;
    for (auto& thread : load) thread.join();

    EXPECT_GT(requests, 100);
    EXPECT_EQ(failures, std::vector<std::string>{}) << readFile(haproxyLog);
    // From the database itself: a server's board may lag another's change by --board-max-age.
    const auto board = nlohmann::json::parse(*server::UserStore::open(store->address())->boardJson(100));
    std::map<std::string, int> stored;
    for (const auto& row : board) stored[row["userName"]] = row["score"];
    for (int game = 0; game < games; ++game) {
        EXPECT_GE(stored["oyuncu" + std::to_string(game)], acknowledged[game]) << game;
    }
}

}  // namespace
