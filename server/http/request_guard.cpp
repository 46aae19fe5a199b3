#include "server/http/request_guard.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

bool isTokenChar(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return isTokenChar(static_cast<unsigned char>(c)); });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Field values may hold visible ASCII, blanks, tabs and non-ASCII bytes; a CR or LF inside a
// value would let one field smuggle in another.
bool isValidValue(std::string_view value) {
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7F);
    });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

RequestGuard::Verdict refused(RequestGuard::Verdict verdict, int status) {
    verdict.kind = RequestGuard::Verdict::Kind::refuse;
    verdict.status = status;
    return verdict;
}

bool parseRequestLine(std::string_view line, RequestGuard::Verdict& verdict, bool& http11) {
    const std::size_t firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos) return false;
    const std::size_t secondSpace = line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos)
        return false;
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (!isToken(method) || target.empty()) return false;
    if (!std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7F; })) return false;
    verdict.method = method;
    verdict.path = target.substr(0, target.find('?'));
    http11 = version == "HTTP/1.1";
    return http11 || version == "HTTP/1.0";
}

}  // namespace

RequestGuard::Verdict RequestGuard::inspect(std::string_view received) {
    Verdict verdict;
    // A client may send a stray CRLF after a body; it belongs to no request.
    std::size_t start = 0;
    while (received.substr(start, 2) == "\r\n") start += 2;
    const std::size_t end = received.find("\r\n\r\n", start);
    if (end == std::string_view::npos) {
        // Name the request (for the log of a 408 or 431) once at least its first line came in whole.
        if (const std::size_t lineEnd = received.find("\r\n", start); lineEnd != std::string_view::npos) {
            bool http11 = false;
            parseRequestLine(received.substr(start, lineEnd - start), verdict, http11);
        }
        if (received.size() < maxHeadBytes) return verdict;
        return refused(std::move(verdict), 431);
    }
    verdict.headBytes = end + 4;
    if (verdict.headBytes > maxHeadBytes) return refused(std::move(verdict), 431);

    const std::string_view head = received.substr(start, end + 2 - start);
    bool firstLine = true;
    bool sawLength = false;
    bool sawTransferEncoding = false;
    bool http11 = false;
    int hosts = 0;
    for (std::size_t pos = 0; pos < head.size();) {
        const std::size_t lineEnd = head.find("\r\n", pos);
        const std::string_view line = head.substr(pos, lineEnd - pos);
        pos = lineEnd + 2;
        if (line.find_first_of("\r\n") != std::string_view::npos) return refused(std::move(verdict), 400);
        if (firstLine) {
            firstLine = false;
            if (!parseRequestLine(line, verdict, http11)) return refused(std::move(verdict), 400);
            verdict.forwardedHead.append(line).append("\r\n");
            continue;
        }
        // Folded lines and blanks before the colon are how requests get smuggled past proxies.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return refused(std::move(verdict), 400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (!isValidValue(value)) return refused(std::move(verdict), 400);
        if (equalsIgnoringCase(name, "Content-Length")) {
            if (sawLength || value.empty() ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                return refused(std::move(verdict), 400);
            }
            sawLength = true;
            const std::string_view digits = value.substr(std::min(value.find_first_not_of('0'), value.size()));
            if (digits.size() > 6) return refused(std::move(verdict), 413);
            verdict.bodyBytes = std::stoul(std::string(digits.empty() ? "0" : digits));
            if (verdict.bodyBytes > maxBodyBytes) return refused(std::move(verdict), 413);
        } else if (equalsIgnoringCase(name, "Host")) {
            ++hosts;
        } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
            sawTransferEncoding = true;
        } else if (equalsIgnoringCase(name, "Expect")) {
            if (!equalsIgnoringCase(value, "100-continue")) return refused(std::move(verdict), 417);
            verdict.expectContinue = true;
            continue;
        }
        verdict.forwardedHead.append(line).append("\r\n");
    }
    // HTTP/1.1 wants exactly one Host; two, in any version, could each be taken for the request's
    // by a different hop on the way in.
    if (hosts > 1 || (http11 && hosts == 0)) return refused(std::move(verdict), 400);
    // A body without a length could be any size; refusing it unread is what keeps memory bounded.
    if (sawTransferEncoding) return refused(std::move(verdict), 413);
    verdict.forwardedHead.append("\r\n");
    verdict.kind = Verdict::Kind::accept;
    return verdict;
}

}  // namespace server
