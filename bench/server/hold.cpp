// Holds many connections open to a server on 127.0.0.1 and times fresh requests meanwhile:
//   idle  connections that connect and send nothing (tablets that keep a connection open);
//   slow  connections that trickle a request head, one byte every 500 ms (a bad wifi link).
// Prints how long fresh GET /getScore.php requests took while they are held.
//   burst COUNT logins sent at once (a class logging in together), each on its own connection,
//         as user1..userCOUNT with the fill's password; prints how many got "2", and when the
//         last reply came, within the game's 15 s.
// Usage: bilgiyolu-bench-hold PORT COUNT idle|slow|burst [SECONDS]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One fresh request on a fresh connection: milliseconds to the end of the reply's head, or -1.
double timeFreshRequest(int port) {
    const auto start = Clock::now();
    const int fd = connectTo(port);
    if (fd < 0) return -1;
    const std::string request = "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        close(fd);
        return -1;
    }
    std::string reply;
    char buffer[4096];
    pollfd watch{fd, POLLIN, 0};
    while (reply.find("\r\n\r\n") == std::string::npos && poll(&watch, 1, 60000) > 0) {
        const auto got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (reply.rfind("HTTP/1.1 200", 0) != 0) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Every login sent before the first reply is awaited; replies are read as they come.
int loginBurst(int port, int count) {
    std::vector<int> fds;
    const auto start = Clock::now();
    for (int i = 1; i <= count; ++i) {
        const int fd = connectTo(port);
        if (fd < 0) break;
        const std::string body = "userName=user" + std::to_string(i) + "&userPass=benchpass&member=1&userScore=0";
        const std::string request =
            "POST /setUserName.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        fds.push_back(fd);
    }
    std::vector<std::string> replies(fds.size());
    std::vector<bool> open(fds.size(), true);
    std::size_t pending = fds.size();
    double last = 0;
    const auto giveUp = start + std::chrono::seconds(15);
    while (pending > 0 && Clock::now() < giveUp) {
        std::vector<pollfd> watch;
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!open[i]) continue;
            watch.push_back({fds[i], POLLIN, 0});
            which.push_back(i);
        }
        if (poll(watch.data(), watch.size(), 100) <= 0) continue;
        for (std::size_t k = 0; k < watch.size(); ++k) {
            if (watch[k].revents == 0) continue;
            const std::size_t i = which[k];
            char buffer[4096];
            const auto got = recv(fds[i], buffer, sizeof buffer, 0);
            if (got > 0) {
                replies[i].append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            open[i] = false;
            --pending;
            last = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    int ok = 0;
    int busy = 0;
    for (const auto& reply : replies) {
        const auto bodyAt = reply.find("\r\n\r\n");
        if (reply.rfind("HTTP/1.1 200", 0) == 0 && bodyAt != std::string::npos && reply.substr(bodyAt + 4) == "2") ++ok;
        if (reply.rfind("HTTP/1.1 503", 0) == 0) ++busy;
    }
    std::printf(
        "login burst: %zu sent, %d answered \"2\", %d got 503, %zu unanswered after 15 s; last reply at %.0f ms\n",
        fds.size(), ok, busy, pending, last);
    for (const int fd : fds) close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bilgiyolu-bench-hold PORT COUNT idle|slow|burst [SECONDS]\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int count = std::atoi(argv[2]);
    if (std::strcmp(argv[3], "burst") == 0) return loginBurst(port, count);
    const bool slow = std::strcmp(argv[3], "slow") == 0;
    const int seconds = argc > 4 ? std::atoi(argv[4]) : 10;

    std::vector<int> held;
    held.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int fd = connectTo(port);
        if (fd < 0) break;
        held.push_back(fd);
    }
    std::printf("held %zu %s connections\n", held.size(), slow ? "slow" : "idle");
    std::fflush(stdout);

    const std::string head = "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    std::vector<double> took;
    int failed = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::size_t sent = 0;
    auto nextByte = Clock::now();
    while (Clock::now() < end) {
        if (slow && Clock::now() >= nextByte) {
            // Past the head's end, the filler header grows by one byte a tick, never finishing.
            const char byte = sent < head.size() ? head[sent] : 'a';
            for (const int fd : held) send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ++sent;
            nextByte += std::chrono::milliseconds(500);
        }
        const double ms = timeFreshRequest(port);
        if (ms < 0) {
            ++failed;
        } else {
            took.push_back(ms);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::sort(took.begin(), took.end());
    if (took.empty()) {
        std::printf("fresh requests: none answered, %d failed\n", failed);
    } else {
        std::printf("fresh requests: %zu answered, %d failed; median %.1f ms, max %.1f ms\n", took.size(), failed,
                    took[took.size() / 2], took.back());
    }
    for (const int fd : held) close(fd);
    return 0;
}
