#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// The real bilgiyolu-server binary, started on 127.0.0.1 with port 0; the port is read from
// the line the server prints once it listens. Killed at the end of the test if still running.
class ServerProcess {
public:
    // database is what --db gets: a SQLite file or a postgresql:// address. Extra arguments come
    // after --listen, --db and a small --hash-workers.
    // stderr: where the server's standard error goes instead of the log file logText() reads.
    ServerProcess(const std::string& database, const std::vector<std::string>& extraArguments = {}, int stderrTo = -1);
    // The --token-secret every server of the database is started with (unless the extra
    // arguments give one): beside a file, or for a database address one file per test program,
    // so servers sharing a database share it and nothing is written into the user's data folder.
    static std::filesystem::path tokenSecretFor(const std::string& database);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return listenPort; }
    pid_t pid() const { return child; }
    // Sends the signal and waits: the exit code, or 128 + the signal that ended the process.
    int stop(int signal);
    // Resident memory of the server now, from /proc.
    long residentKiB() const;
    // What the server wrote to stderr (its access log), once it has written it.
    std::string logText() const;

    struct Finished {
        int exitCode = -1;  // 128 + the signal when it had to be killed
        std::string out;
        std::string err;
    };
    // Runs the binary with exactly these arguments until it ends by itself (killed after 30 s);
    // environment entries ("NAME=value") take the place of the inherited ones of that name.
    static Finished runToEnd(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {});

private:
    pid_t child = -1;
    int listenPort = 0;
    std::filesystem::path logFile;
};
