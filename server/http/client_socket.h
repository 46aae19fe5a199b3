#pragma once

namespace server {

// The socket of the connection a request thread is serving, so that work queued on its behalf
// can be skipped once the client has gone: a flood of clients that give up and come back must
// not leave the hash workers busy with logins nobody waits for.
class ClientSocket {
public:
    // -1 on a thread that serves no connection.
    static int current();
    // The peer has closed the connection (or it broke). A client that only ended its sending
    // side looks the same; HTTP clients do not do that while waiting for a reply.
    static bool hungUp(int socket);

    class Scope {
    public:
        explicit Scope(int socket);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int previous;
    };
};

}  // namespace server
