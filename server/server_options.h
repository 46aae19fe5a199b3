#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    // PostgreSQL only: connections kept at most, and how stale the board may be (ms).
    std::size_t dbConnections = 8;
    int boardMaxAgeMs = 1000;
    // A login is queued for hashing while the hashes ahead of it should end within this; the
    // game gives up on a reply after 15 s.
    int loginWaitMs = 10000;
    // The built web game to serve beside the endpoints; empty: none.
    std::filesystem::path webRoot;
    // --help was asked for: print helpText() and start nothing.
    bool help = false;

    using Environment = std::function<const char*(const char*)>;

    // Reads the command line (program name excluded). On a mistake returns nullopt and sets
    // error to a line for the user.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& arguments, const Environment& environment,
                                              std::string& error);
    // $XDG_DATA_HOME/bilgiyolu, else ~/.local/share/bilgiyolu.
    static std::filesystem::path dataFolder(const Environment& environment);
    // The short form, shown under a mistake.
    static const char* usage();
    // Every flag with what it does and its default, as the given environment resolves it.
    static std::string helpText(const Environment& environment);
};
