/*
 * Decides which address a request is attributed to when it may have passed through known proxies.
 * The configured ranges are parsed into 16-byte prefixes, and an address is tested by comparing
 * its leading bits with each of them. The X-Forwarded-For header is consulted only if the direct
 * peer lies in a range, and is then read from its right end, the entry added last.
 */
#include "server/http/trusted_proxies.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace server {

namespace {

// Both families in one form, so that "::ffff:10.0.0.1" (an IPv4 peer on a dual-stack socket) is
// the 10.0.0.1 a range names.
bool toBytes(std::string_view text, std::array<unsigned char, 16>& bytes, bool& isV4) {
    // inet_pton needs a terminated string, which a view into a longer text does not give.
    const std::string owned(text);
    in_addr v4{};
    if (inet_pton(AF_INET, owned.c_str(), &v4) == 1) {
        bytes.fill(0);
        bytes[10] = bytes[11] = 0xFF;
        std::memcpy(bytes.data() + 12, &v4, 4);
        isV4 = true;
        return true;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, owned.c_str(), &v6) != 1) return false;
    std::memcpy(bytes.data(), v6.s6_addr, 16);
    isV4 = false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A forwarded entry may carry a port ("192.0.2.7:5000", "[2001:db8::1]:5000").
std::string_view withoutPort(std::string_view entry) {
    if (!entry.empty() && entry.front() == '[') {
        const std::size_t close = entry.find(']');
        return close == std::string_view::npos ? entry : entry.substr(1, close - 1);
    }
    // Exactly one colon means a port follows; two or more mean a bare IPv6 address, returned
    // whole.
    const std::size_t colon = entry.find(':');
    if (colon != std::string_view::npos && entry.find(':', colon + 1) == std::string_view::npos)
        return entry.substr(0, colon);
    return entry;
}

}  // namespace

std::optional<TrustedProxies::Range> TrustedProxies::parseRange(std::string_view text) {
    const std::size_t slash = text.find('/');
    Range range;
    bool isV4 = false;
    if (!toBytes(text.substr(0, slash), range.bytes, isV4)) return std::nullopt;
    const int width = isV4 ? 32 : 128;
    int bits = width;
    if (slash != std::string_view::npos) {
        const std::string_view digits = text.substr(slash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || bits < 0 ||
            bits > width) {
            return std::nullopt;
        }
    }
    range.prefixBits = bits + (128 - width);
    return range;
}

std::optional<TrustedProxies> TrustedProxies::parse(const std::vector<std::string>& given) {
    TrustedProxies proxies;
    for (const std::string& text : given) {
        const auto range = parseRange(text);
        // One bad entry fails the whole list; an empty list gives an object that trusts nobody.
        if (!range) return std::nullopt;
        proxies.ranges.push_back(*range);
    }
    return proxies;
}

bool TrustedProxies::trusts(std::string_view address) const {
    std::array<unsigned char, 16> bytes{};
    bool isV4 = false;
    if (!toBytes(address, bytes, isV4)) return false;
    for (const Range& range : ranges) {
        const int whole = range.prefixBits / 8;
        const int rest = range.prefixBits % 8;
        if (std::memcmp(bytes.data(), range.bytes.data(), static_cast<std::size_t>(whole)) != 0) continue;
        const auto mask = static_cast<unsigned char>(0xFF << (8 - rest));
        if (rest == 0 || (bytes[whole] & mask) == (range.bytes[whole] & mask)) return true;
    }
    return false;
}

std::string TrustedProxies::clientAddress(const HttpRequest& request) const {
    if (ranges.empty() || !trusts(request.remoteAddress)) return request.remoteAddress;
    std::vector<std::string_view> entries;
    for (const auto& [name, value] : request.headers) {
        if (!sameFieldName(name, "X-Forwarded-For")) continue;
        std::string_view rest = value;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            entries.push_back(trimmed(rest.substr(0, comma)));
        entries.push_back(trimmed(rest));
    }
    std::string client = request.remoteAddress;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string address(withoutPort(*entry));
        std::array<unsigned char, 16> bytes{};
        bool isV4 = false;
        // Past an entry that is no address, nothing further left can be believed either.
        if (!toBytes(address, bytes, isV4)) break;
        client = address;
        if (!trusts(address)) break;
    }
    return client;
}

}  // namespace server
