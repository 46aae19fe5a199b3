/*
 * Turns the server's command line into a checked set of options, or into one error sentence for
 * the operator, and prints the help that goes with it. Two flag tables decide which names exist
 * and whether a value follows. parse() walks the arguments by those tables, checks each value as
 * it stores it, and afterwards fills in the defaults that depend on other options. The help text
 * reads the same tables and takes its default values from the sources parse() starts from. The
 * environment comes in as a function, so nothing here calls getenv by itself.
 */
#include "server/app/server_options.h"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <thread>

#include "server/http/trusted_proxies.h"
#include "server/store/user_store.h"

namespace server {

namespace {

// True only when the whole text is one decimal number within low and high, both included.
// from_chars skips no blanks and takes no plus sign, and the stop == end test refuses a tail:
// "80x" stops at the x. The value may be overwritten even when the result is false, as with 70000
// against a limit of 65535, so callers use it only after true.
bool parseNumber(const std::string& text, long long low, long long high, long long& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end && value >= low && value <= high;
}

// HOST:PORT, with [v6-address]:PORT for IPv6.
bool parseListen(const std::string& text, std::string& host, int& port) {
    // The last colon divides host from port, because an IPv6 host has colons of its own:
    // "[::1]:8080" gives "[::1]" and "8080". A text that starts with its only colon has no host
    // and is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string name = text.substr(0, colon);
    if (name.front() == '[') {
        // Fewer than three characters would be "[" or "[]", brackets with no address inside.
        if (name.size() < 3 || name.back() != ']') return false;
        name = name.substr(1, name.size() - 2);
    } else if (name.find(':') != std::string::npos) {
        // A bare IPv6 address is ambiguous: in "::1:8080" the end could be a port or one more
        // group of the address.
        return false;
    }
    long long number = 0;
    if (!parseNumber(text.substr(colon + 1), 0, 65535, number)) return false;
    // Host and port are written only once both parts have passed, so a refused text leaves the
    // caller's values as they were.
    host = name;
    port = static_cast<int>(number);
    return true;
}

// The processors this process may run on, not the host's: a server pinned to two of fifteen cores
// with fifteen hashing workers only holds fifteen hashes' memory for the speed of two.
std::size_t defaultHashWorkers() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The call can fail, for instance when the kernel's mask is larger than cpu_set_t. The
    // fallback then counts the hardware's threads, and since that count may be 0 when unknown,
    // both paths give at least one worker.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
    return std::max(1u, std::thread::hardware_concurrency());
}

// A scheme before "://" that is not a database's is a slip, not a file name.
bool looksLikeAddress(const std::string& text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
    });
}

// One row of the flag tables. A new row also needs its branch in parse() and, if it takes a value,
// one in helpText(): without the first its use ends in "bad option", without the second the help
// gives it the TLS flags' default.
struct Flag {
    std::string_view name;
    std::string_view value;  // what follows the flag in the help text
    std::string_view meaning;
};

// Every flag that takes a value; parse() and helpText() both go by this list, so the help never
// misses one.
constexpr std::array<Flag, 19> valueFlags{{
    {"--listen", "HOST:PORT", "address to listen on; port 0 picks a free one and prints it"},
    {"--db", "FILE|URL", "SQLite store, created with its folder if missing, or a postgresql:// address"},
    {"--tls-cert", "FILE", "PEM certificate chain: serve HTTPS only; needs --tls-key"},
    {"--tls-key", "FILE", "PEM private key for --tls-cert"},
    {"--board-size", "N", "users on the score board, 1 to 100000"},
    {"--hash-workers", "N", "threads hashing passwords, 1 to 1024"},
    {"--http-threads", "N", "request threads, 4 to 4096"},
    {"--db-connections", "N", "PostgreSQL connections per server, 1 to 1000"},
    {"--board-max-age", "MS", "how long another server's change may miss the board, 0 to 60000"},
    {"--login-wait", "MS", "how long the hashes queued ahead of a login may take, 100 to 600000"},
    {"--web-root", "DIR", "the built web game (build-web/web) to serve on the same address"},
    {"--token-secret", "FILE",
     "secret of the score tokens, made (mode 600) if missing; the same for every server, needed with PostgreSQL"},
    {"--token-max-age", "DAYS", "how long a score token lets its game upload, 1 to 3650; each login renews it"},
    {"--trusted-proxy", "CIDR[,CIDR]",
     "balancers whose X-Forwarded-For names the client (the last address there not itself trusted); repeatable"},
    {"--drain-seconds", "N", "after SIGTERM, /health answers 503 this long before the port closes, 0 to 600"},
    {"--name-lockout", "N", "wrong passwords for one name within the window before its logins are refused, 0 off"},
    {"--address-lockout", "N",
     "wrong passwords from one address within the window before its logins are refused, 0 off"},
    {"--lockout-window", "SECONDS", "how long a wrong password counts, 1 to 86400"},
    {"--max-connections", "N", "connections open at once, 16 to 1000000; past it new ones wait to be accepted"},
}};

// Flags that take no value.
constexpr std::array<Flag, 1> switchFlags{{
    {"--accept-untokened-scores", "", "store score uploads that carry no token, as old games send them"},
}};

bool isHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// The name must match in full; abbreviations such as "--board" are unknown flags.
bool takesValue(std::string_view flag) {
    return std::any_of(valueFlags.begin(), valueFlags.end(), [flag](const Flag& known) { return known.name == flag; });
}

bool isSwitch(std::string_view flag) {
    return std::any_of(switchFlags.begin(), switchFlags.end(),
                       [flag](const Flag& known) { return known.name == flag; });
}

}  // namespace

// Written out by hand, unlike the list in helpText(), so a new flag has to be added here as well.
const char* ServerOptions::usage() {
    return "usage: bilgiyolu-server [--listen HOST:PORT] [--db FILE|URL] [--tls-cert FILE --tls-key FILE]\n"
           "                        [--board-size N] [--hash-workers N] [--http-threads N]\n"
           "                        [--db-connections N] [--board-max-age MS] [--login-wait MS]\n"
           "                        [--token-secret FILE] [--accept-untokened-scores] [--name-lockout N]\n"
           "                        [--address-lockout N] [--lockout-window SECONDS] [--web-root DIR]\n"
           "                        [--max-connections N] [--token-max-age DAYS] [--trusted-proxy CIDR]\n"
           "                        [--drain-seconds N] [--help]\n";
}

std::string ServerOptions::helpText(const Environment& environment) {
    const ServerOptions defaults;
    // The return type is spelled out because some branches give a std::string and others a
    // literal. Only the two TLS flags are meant to reach the last line.
    const auto defaultOf = [&](std::string_view flag) -> std::string {
        if (flag == "--listen") return defaults.host + ":" + std::to_string(defaults.port);
        if (flag == "--db") return (dataFolder(environment) / "bilgiyolu.sqlite").string();
        if (flag == "--board-size") return std::to_string(defaults.boardSize);
        // Asked of the machine rather than read from the defaults object, since parse() also
        // replaces that member before it reads the flags.
        if (flag == "--hash-workers")
            return std::to_string(defaultHashWorkers()) + ", the processors this server may run on";
        if (flag == "--http-threads") return std::to_string(defaults.httpThreads);
        if (flag == "--db-connections") return std::to_string(defaults.dbConnections);
        if (flag == "--board-max-age") return std::to_string(defaults.boardMaxAgeMs);
        if (flag == "--login-wait") return std::to_string(defaults.loginWaitMs);
        if (flag == "--token-secret") return "score-token.key beside the --db file; none with PostgreSQL";
        if (flag == "--token-max-age") return std::to_string(defaults.tokenMaxAgeDays);
        if (flag == "--trusted-proxy") return "none: the connection's peer is the client";
        if (flag == "--drain-seconds") return std::to_string(defaults.drainSeconds);
        if (flag == "--name-lockout") return std::to_string(defaults.lockoutPerName);
        if (flag == "--address-lockout") return std::to_string(defaults.lockoutPerAddress);
        if (flag == "--lockout-window") return std::to_string(defaults.lockoutWindowSeconds);
        if (flag == "--web-root") return "none: the endpoints only";
        if (flag == "--max-connections") return std::to_string(defaults.maxConnections);
        return "none: plain HTTP";
    };
    std::string text = std::string(usage()) + "\nThe game's web service. A flag's value may also follow an =.\n\n";
    for (const Flag& flag : valueFlags) {
        std::string head = "  " + std::string(flag.name) + " " + std::string(flag.value);
        // Pads the flag to column 28 so the meanings line up, yet always leaves two blanks after a
        // longer one: "  --trusted-proxy CIDR[,CIDR]" has 29 characters, so its meaning starts
        // after 31.
        head.resize(std::max<std::size_t>(head.size() + 2, 28), ' ');
        text += head + std::string(flag.meaning) + " (default " + defaultOf(flag.name) + ")\n";
    }
    for (const Flag& flag : switchFlags) {
        std::string head = "  " + std::string(flag.name);
        head.resize(std::max<std::size_t>(head.size() + 2, 28), ' ');
        text += head + std::string(flag.meaning) + " (default off)\n";
    }
    // Help stands in neither table, because parse() deals with it before it looks at any flag.
    std::string head = "  --help";
    head.resize(28, ' ');
    text += head + "this text, also -h\n";
    return text;
}

// Where the store goes when --db is not given. XDG_DATA_HOME counts only as an absolute path:
// "/srv/data" gives "/srv/data/bilgiyolu", while "data" is passed over in favour of the home
// folder.
std::filesystem::path ServerOptions::dataFolder(const Environment& environment) {
    const char* xdg = environment("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') return std::filesystem::path(xdg) / "bilgiyolu";
    std::filesystem::path home;
    // An empty HOME is treated like a missing one; the user database then names the home folder,
    // which helps services started with a bare environment.
    if (const char* value = environment("HOME"); value != nullptr && *value != '\0') {
        home = value;
    } else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    return home / ".local" / "share" / "bilgiyolu";
}

// Returns the options, or nothing with the reason in error; the first bad argument ends the work.
// A flag given twice keeps its last value, except --trusted-proxy, which adds up.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& arguments,
                                                  const Environment& environment, std::string& error) {
    ServerOptions options;
    // Set before the loop so that --hash-workers can still override it.
    options.hashWorkers = defaultHashWorkers();
    // Help is asked for on its own; whatever else the line holds is not looked at.
    if (std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) { return isHelp(argument); })) {
        options.help = true;
        return options;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        const std::size_t equals = flag.find('=');
        const bool inline_ = flag.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inline_) flag = flag.substr(0, equals);
        if (isSwitch(flag)) {
            if (inline_) {
                error = flag + " takes no value";
                return std::nullopt;
            }
            // A switch listed in the table but given no line here would be accepted without any
            // effect.
            if (flag == "--accept-untokened-scores") options.acceptUntokenedScores = true;
            continue;
        }
        if (!takesValue(flag)) {
            // Plain words end here too, as the server takes no positional arguments.
            error = "unknown flag " + flag;
            return std::nullopt;
        }
        if (inline_) {
            // Cut from the original argument, because flag has already been shortened to its name.
            value = arguments[i].substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            error = "missing value for " + flag;
            return std::nullopt;
        }
        long long number = 0;
        if (flag == "--listen") {
            if (!parseListen(value, options.host, options.port)) {
                error = "--listen wants HOST:PORT, got " + value;
                return std::nullopt;
            }
        } else if (flag == "--db") {
            std::error_code ignored;
            if (value.empty() || (looksLikeAddress(value) && !isDatabaseAddress(value))) {
                error = "--db wants a file path or a postgresql:// address, got '" + value + "'";
                return std::nullopt;
            }
            // An address may end in a slash, so it is excluded first. The error_code form of
            // is_directory keeps a path that does not exist yet from throwing; such a file is fine
            // here.
            if (!isDatabaseAddress(value) && (value.back() == '/' || std::filesystem::is_directory(value, ignored))) {
                error = "--db wants a file, and " + value + " is a folder";
                return std::nullopt;
            }
            options.database = value;
        } else if (flag == "--tls-cert") {
            options.tlsCertificate = value;
        } else if (flag == "--tls-key") {
            options.tlsKey = value;
        } else if (flag == "--web-root" && !value.empty()) {
            options.webRoot = value;
        } else if (flag == "--board-size" && parseNumber(value, 1, 100000, number)) {
            options.boardSize = static_cast<int>(number);
        } else if (flag == "--hash-workers" && parseNumber(value, 1, 1024, number)) {
            options.hashWorkers = static_cast<std::size_t>(number);
        } else if (flag == "--http-threads" && parseNumber(value, 4, 4096, number)) {
            options.httpThreads = static_cast<std::size_t>(number);
        } else if (flag == "--db-connections" && parseNumber(value, 1, 1000, number)) {
            options.dbConnections = static_cast<std::size_t>(number);
        } else if (flag == "--board-max-age" && parseNumber(value, 0, 60000, number)) {
            options.boardMaxAgeMs = static_cast<int>(number);
        } else if (flag == "--login-wait" && parseNumber(value, 100, 600000, number)) {
            options.loginWaitMs = static_cast<int>(number);
        } else if (flag == "--token-secret" && !value.empty()) {
            options.tokenSecret = value;
        } else if (flag == "--token-max-age" && parseNumber(value, 1, 3650, number)) {
            options.tokenMaxAgeDays = static_cast<int>(number);
        } else if (flag == "--drain-seconds" && parseNumber(value, 0, 600, number)) {
            options.drainSeconds = static_cast<int>(number);
        } else if (flag == "--trusted-proxy") {
            std::vector<std::string> ranges;
            std::string_view rest = value;
            for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
                ranges.emplace_back(rest.substr(0, comma));
            ranges.emplace_back(rest);
            if (!TrustedProxies::parse(ranges)) {
                error = "--trusted-proxy wants addresses or CIDR ranges (10.0.0.0/8, 2001:db8::/32), got " + value;
                return std::nullopt;
            }
            // Appended only after the whole list has parsed, behind the ranges of earlier
            // --trusted-proxy flags.
            options.trustedProxies.insert(options.trustedProxies.end(), ranges.begin(), ranges.end());
        } else if (flag == "--name-lockout" && parseNumber(value, 0, 1000000, number)) {
            options.lockoutPerName = static_cast<std::size_t>(number);
        } else if (flag == "--address-lockout" && parseNumber(value, 0, 1000000, number)) {
            options.lockoutPerAddress = static_cast<std::size_t>(number);
        } else if (flag == "--lockout-window" && parseNumber(value, 1, 86400, number)) {
            options.lockoutWindowSeconds = static_cast<int>(number);
        } else if (flag == "--max-connections" && parseNumber(value, 16, 1000000, number)) {
            options.maxConnections = static_cast<std::size_t>(number);
        } else {
            // The value checks are part of the conditions above, so a known flag with an unusable
            // value falls through to here: "--http-threads 2" is below 4 and gives "bad option
            // --http-threads 2".
            error = "bad option " + flag + " " + value;
            return std::nullopt;
        }
    }
    // Checked after the loop, since the two flags may come in either order.
    if (options.tlsCertificate.empty() != options.tlsKey.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    // Must come before the token secret's default, which is built from this path's folder.
    if (options.database.empty()) options.database = dataFolder(environment) / "bilgiyolu.sqlite";
    if (options.tokenSecret.empty()) {
        // A secret each server made for itself would refuse every other server's tokens.
        if (isDatabaseAddress(options.database.string())) {
            error =
                "--token-secret FILE is needed with a PostgreSQL --db: every server on the database uses the "
                "same secret file";
            return std::nullopt;
        }
        // "/srv/game/scores.sqlite" gives "/srv/game/score-token.key"; a bare "scores.sqlite" has
        // no parent, so the secret is then looked for in the working directory.
        options.tokenSecret = options.database.parent_path() / "score-token.key";
    }
    return options;
}

// Defers to the store, so the options and the code that opens the database agree on what is an
// address and what is a file.
bool ServerOptions::isDatabaseAddress(const std::string& db) { return UserStore::isDatabaseAddress(db); }

}  // namespace server
