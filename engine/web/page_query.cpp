/*
 * Turns the query part of a page's address into two switches and a list of command-line arguments.
 * parsePageQuery cuts the text at each '&', then at the first '=', and only then has decoded()
 * undo the escapes, so %26 or %3D stays inside its name or value. step and draw set the switches;
 * other names become arguments in address order.
 */
#include "engine/web/page_query.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decoded(const std::string& part) {
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the part: "%4" fails the size test and throws below,
            // while "%41" gives 4 * 16 + 1 = 65, 'A'.
            int hi = i + 2 < part.size() ? hexDigit(part[i + 1]) : -1;
            int lo = hi >= 0 ? hexDigit(part[i + 2]) : -1;
            // The browser keeps a broken escape as it is; a test that wrote one meant something
            // else, and a flag read wrongly would make the run differ from the desktop's quietly.
            if (lo < 0) throw PageQueryError("a broken %-escape in the page's address: \"" + part + "\"");
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

PageQuery parsePageQuery(const std::string& search) {
    PageQuery q;
    std::size_t at = !search.empty() && search[0] == '?' ? 1 : 0;
    // An at equal to the size is still valid for substr; that pass yields an empty part, and the
    // next at ends the loop.
    while (at <= search.size()) {
        std::size_t end = search.find('&', at);
        if (end == std::string::npos) end = search.size();
        const std::string part = search.substr(at, end - at);
        at = end + 1;
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        const std::string name = decoded(part.substr(0, eq));
        if (name.empty()) continue;
        const std::string value = eq == std::string::npos ? "" : decoded(part.substr(eq + 1));
        if (name == "step") {
            if (value != "fixed") throw PageQueryError("step=" + value + ": the page knows only step=fixed");
            q.fixedStep = true;
            continue;
        }
        if (name == "draw") {
            if (value != "held") throw PageQueryError("draw=" + value + ": the page knows only draw=held");
            q.drawHeld = true;
            continue;
        }
        q.args.push_back("--" + name);
        // "name=" still adds an empty value, a bare "name" adds none.
        if (eq != std::string::npos) q.args.push_back(value);
    }
    return q;
}

}  // namespace engine
