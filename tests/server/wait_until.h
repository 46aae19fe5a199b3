#pragma once
// Waiting for what a test waits for, not for a time that is long enough on a quiet machine and
// too short on a busy one: a condition polled until it holds or a deadline passes, and what the
// kernel tells of a server's sockets.
#include <sys/types.h>

#include <chrono>
#include <thread>

// Polls `holds` until it is true (true) or `deadline` has passed (false).
template <class Condition>
bool holdsBy(std::chrono::steady_clock::time_point deadline, Condition holds) {
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Within a time from now: the patience for what should come at once; a machine that slow is
// broken.
template <class Condition>
bool holdsWithin(std::chrono::milliseconds limit, Condition holds) {
    return holdsBy(std::chrono::steady_clock::now() + limit, holds);
}

// The sockets the process has open (its listening socket, the connections it accepted).
int socketsOf(pid_t pid);
// Whether anything listens on 127.0.0.1:port.
bool listensOn(int port);
// What the server on `serverPort` has not yet read of the connection from local port
// `clientPort`; -1 when there is no such connection.
long unreadBy(int serverPort, int clientPort);
