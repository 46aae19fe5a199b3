#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/http_message.h"

namespace server {

// The balancers and proxies in front of the server. Behind one, every child's connection comes
// from the balancer, so the address rules of the login would count a whole district as one
// client; from these peers only, the client is read from X-Forwarded-For instead. Anybody else
// may write that field as they like, so it is ignored from them.
class TrustedProxies {
public:
    // "10.0.0.0/8", "192.0.2.7", "2001:db8::/32"; nullopt for anything else.
    static std::optional<TrustedProxies> parse(const std::vector<std::string>& ranges);

    bool empty() const { return ranges.empty(); }
    bool trusts(std::string_view address) const;
    // The connection's peer, or for a trusted peer the last address in X-Forwarded-For (all its
    // fields, in order) that is not itself trusted: each proxy appends the address it was
    // reached from, so what stands left of the first untrusted one may be made up.
    std::string clientAddress(const HttpRequest& request) const;

private:
    struct Range {
        std::array<unsigned char, 16> bytes{};  // IPv4 as ::ffff:a.b.c.d
        int prefixBits = 0;
    };
    static std::optional<Range> parseRange(std::string_view text);

    std::vector<Range> ranges;
};

}  // namespace server
