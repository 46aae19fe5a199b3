#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8421;
    // A SQLite file or a postgresql:// address. Empty until resolved: then bilgiyolu.sqlite in
    // the data folder.
    std::filesystem::path database;
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;
    int boardSize = 100;
    std::size_t hashWorkers = 1;
    std::size_t httpThreads = 64;
    // PostgreSQL only: connections kept at most.
    std::size_t dbConnections = 8;
    // How long another server's change may be missing from the board (ms), on either store.
    int boardMaxAgeMs = 1000;
    // A login is queued for hashing while its own hash, after those ahead of it, should end
    // within this, and dropped past it and a second more: the game gives up on a reply after
    // 15 s, and an answer after that reaches nobody. What is left covers the hash itself and the
    // way back.
    int loginWaitMs = 12500;
    // Empty until resolved: then score-token.key beside the --db file. With a database address
    // it must be given: servers sharing a database must share the secret too.
    std::filesystem::path tokenSecret;
    // How long a score token lets its game upload; each login hands out a new one.
    int tokenMaxAgeDays = 180;
    // Peers (balancers) whose X-Forwarded-For names the client, as CIDR ranges.
    std::vector<std::string> trustedProxies;
    // After SIGTERM, /health answers 503 this long while requests are still served, so that a
    // balancer's health check moves the traffic elsewhere before the port closes.
    int drainSeconds = 5;
    // Score uploads without a token are stored as they were before tokens (for old games).
    bool acceptUntokenedScores = false;
    // Wrong passwords within the window after which logins are refused unchecked; 0 turns it off.
    std::size_t lockoutPerName = 5;
    std::size_t lockoutPerAddress = 20;
    int lockoutWindowSeconds = 600;
    // The built web game to serve beside the endpoints; empty: none.
    std::filesystem::path webRoot;
    // Connections open at once; past it new ones wait in the kernel's queue until one closes.
    std::size_t maxConnections = 20000;
    // --help was asked for: print helpText() and start nothing.
    bool help = false;

    using Environment = std::function<const char*(const char*)>;

    // Reads the command line (program name excluded). On a mistake returns nullopt and sets
    // error to a line for the user.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& arguments, const Environment& environment,
                                              std::string& error);
    // postgresql:// (or postgres://) addresses name a database server; anything else is a file.
    static bool isDatabaseAddress(const std::string& db);
    // $XDG_DATA_HOME/bilgiyolu, else ~/.local/share/bilgiyolu.
    static std::filesystem::path dataFolder(const Environment& environment);
    // The short form, shown under a mistake.
    static const char* usage();
    // Every flag with what it does and its default, as the given environment resolves it.
    static std::string helpText(const Environment& environment);
};

}  // namespace server
