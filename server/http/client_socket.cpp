#include "server/http/client_socket.h"

#include <sys/socket.h>

#include <cerrno>

namespace server {

namespace {
thread_local int currentSocket = -1;
}

int ClientSocket::current() { return currentSocket; }

bool ClientSocket::hungUp(int socket) {
    if (socket < 0) return false;
    char byte = 0;
    const auto received = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (received == 0) return true;
    return received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
}

ClientSocket::Scope::Scope(int socket) : previous(currentSocket) { currentSocket = socket; }

ClientSocket::Scope::~Scope() { currentSocket = previous; }

}  // namespace server
