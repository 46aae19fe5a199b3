#include "server/core/access_log.h"

#include <ctime>
#include <string>

namespace server {

namespace {

constexpr std::size_t maxLoggedPath = 200;

// Paths come from the client: escape anything that could forge a second line or a terminal
// control sequence.
void appendPrintable(std::string& line, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    if (text.empty()) text = "-";
    for (std::size_t i = 0; i < text.size() && i < maxLoggedPath; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte > 0x20 && byte < 0x7F && byte != '\\') {
            line.push_back(static_cast<char>(byte));
        } else {
            line.append("\\x").push_back(hex[byte >> 4]);
            line.push_back(hex[byte & 0x0F]);
        }
    }
    if (text.size() > maxLoggedPath) line.append("...");
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

void AccessLog::request(std::string_view method, std::string_view path, int status, std::chrono::microseconds took) {
    std::string line = timestamp();
    line.push_back(' ');
    appendPrintable(line, method);
    line.push_back(' ');
    appendPrintable(line, path);
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.3fms\n", status, static_cast<double>(took.count()) / 1000.0);
    line.append(tail);
    writeLine(line);
}

void AccessLog::note(std::string_view message) {
    std::string line = timestamp();
    line.append(" ").append(message).append("\n");
    writeLine(line);
}

void AccessLog::writeLine(std::string_view text) {
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), sink);
    std::fflush(sink);
}

}  // namespace server
