#pragma once

namespace server {

// Whether a connection's client is still there, so that work queued on its behalf can be
// skipped once it has gone: a flood of clients that give up and come back must not leave the
// hash workers busy with logins nobody waits for.
namespace clientSocket {

// The peer has closed the connection (or it broke). A client that only ended its sending side
// looks the same; HTTP clients do not do that while waiting for a reply.
bool hungUp(int socket);

}  // namespace clientSocket

}  // namespace server
