/*
 * Reads Linux's /proc to tell what sockets a process holds and what the kernel's TCP table says of
 * a port. Nothing is kept between calls, so each answer is fresh and a test can poll it. listensOn
 * and unreadBy pass a visitor to one shared table reader, while socketsOf walks the process's
 * descriptor links instead.
 */
#include "wait_until.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A line of /proc/net/tcp: "sl local rem st tx_queue:rx_queue ...", addresses as hex "ADDR:PORT".
struct TcpEntry {
    int localPort = 0;
    int remotePort = 0;
    int state = 0;
    long unread = 0;
};

// "0100007F:1F90" gives 0x1F90, port 8080.
int portOf(const std::string& address) { return std::stoi(address.substr(address.find(':') + 1), nullptr, 16); }

template <class Visit>
void eachTcpEntry(Visit visit) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        if (!(fields >> slot >> local >> remote >> state >> queues)) continue;
        TcpEntry e;
        e.localPort = portOf(local);
        e.remotePort = portOf(remote);
        e.state = std::stoi(state, nullptr, 16);
        e.unread = std::stol(queues.substr(queues.find(':') + 1), nullptr, 16);
        visit(e);
    }
}

constexpr int tcpListen = 0x0A;

}  // namespace

int socketsOf(pid_t pid) {
    int count = 0;
    std::error_code error;
    // A folder that cannot be opened gives an empty walk, so the count is then 0.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code gone;  // a descriptor closed while we look
        const auto target = std::filesystem::read_symlink(fd.path(), gone);
        if (!gone && target.string().rfind("socket:", 0) == 0) ++count;
    }
    return count;
}

bool listensOn(int port) {
    bool found = false;
    eachTcpEntry([&](const TcpEntry& e) { found = found || (e.state == tcpListen && e.localPort == port); });
    return found;
}

long unreadBy(int serverPort, int clientPort) {
    long unread = -1;
    eachTcpEntry([&](const TcpEntry& e) {
        // With both ends on one machine the client has a row of its own with the ports swapped;
        // this order picks the server's.
        if (e.localPort == serverPort && e.remotePort == clientPort && e.state != tcpListen) unread = e.unread;
    });
    return unread;
}
