/*
 * Peeks at one byte without waiting or consuming it; end of stream and errors other than "try
 * again" mean gone.
 */
#include "server/http/client_socket.h"

#include <sys/socket.h>

#include <cerrno>

namespace server {

bool clientSocket::hungUp(int socket) {
    if (socket < 0) return false;
    char byte = 0;
    const auto received = recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (received == 0) return true;
    return received < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
}

}  // namespace server
