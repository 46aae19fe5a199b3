#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Vets a request head while it arrives, before anything parses it: only a complete head of
// bounded size, with a body whose length is known up front and bounded, is ever let through, so
// no request can make the server hold more than these limits.
class RequestGuard {
public:
    static constexpr std::size_t maxHeadBytes = 8 * 1024;
    static constexpr std::size_t maxBodyBytes = 16 * 1024;

    struct Verdict {
        enum class Kind { needMore, refuse, accept };
        Kind kind = Kind::needMore;
        int status = 0;  // for refuse
        // accept: bytes of the head in the input (leading blank lines and terminator included)
        // and of the body that follows it.
        std::size_t headBytes = 0;
        std::size_t bodyBytes = 0;
        bool expectContinue = false;
        // accept: the head as the parser gets it, without the Expect field that is answered here.
        std::string forwardedHead;
        // For the access log, once the request line has been read; the path without its query.
        std::string method;
        std::string path;
    };

    // received: what has arrived of the request so far, from its first byte.
    static Verdict inspect(std::string_view received);
};

}  // namespace server
