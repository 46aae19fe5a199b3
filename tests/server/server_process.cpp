/*
 * Runs the server binary as a child process and gives tests its port, log, memory use and exit
 * code. The constructor returns only once the child has printed its listening line, so the port
 * can be used at once. stop reaps the child and sets child to -1, which tells the destructor,
 * logText and a second stop that no process is left. runToEnd stands apart: it runs the binary
 * with just the given arguments, waits for it to end and returns both output streams.
 */
#include "server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {
// Together with the process id this keeps file names apart: the id separates test programs, the
// number separates the runs within one.
int nextLogNumber = 0;

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

// Port 0 lets the kernel choose a free port, so servers running side by side do not collide. The
// defaults for the secret and the drain time are added only when the caller did not pass the flag,
// which must be an element of its own to be found.
ServerProcess::ServerProcess(const std::string& database, const std::vector<std::string>& extraArguments, int stderrTo)
    : logFile(std::filesystem::temp_directory_path() /
              ("bilgiyolu-server-" + std::to_string(getpid()) + "-" + std::to_string(nextLogNumber++) + ".log")) {
    std::vector<std::string> arguments = {BILGIYOLU_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", database,
                                          "--hash-workers",        "2"};
    if (std::find(extraArguments.begin(), extraArguments.end(), "--token-secret") == extraArguments.end()) {
        arguments.insert(arguments.end(), {"--token-secret", tokenSecretFor(database).string()});
    }
    // Tests that stop servers do not wait for a balancer that is not there, unless they ask to.
    if (std::find(extraArguments.begin(), extraArguments.end(), "--drain-seconds") == extraArguments.end()) {
        arguments.insert(arguments.end(), {"--drain-seconds", "0"});
    }
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must not change from here until
    // the spawn.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC closes both pipe ends in the child at exec. The copy that dup2 puts on its stdout
    // lacks the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // With a descriptor given, stderr goes there and the log file is not created, so logText
    // returns "".
    if (stderrTo >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stderrTo, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    }
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end. While it held one, read could not report end of file
    // for a server that died early, and the loop below would run for its full minute.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + arguments[0]);
    }

    // Generous: a sanitizer build on a loaded machine starts slowly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string line;
    // The line may arrive in pieces and is gathered up to its newline. Polling in slices of 200 ms
    // lets the deadline be checked while the server is silent.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 200) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    const std::size_t colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
        // The child is stopped here because no destructor runs for an object whose constructor
        // throws. Afterwards logText reads the file once, without waiting for more.
        stop(SIGKILL);
        throw std::runtime_error("server did not start: " + logText());
    }
    listenPort = std::stoi(line.substr(colon + 1));
}

// For a database file the secret lies in the same folder: "/tmp/x/a.sqlite" gives
// "/tmp/x/score-token.key", so servers on one file agree on it. A PostgreSQL address has no
// folder, so all such servers of a test program share one file in the temporary folder.
std::filesystem::path ServerProcess::tokenSecretFor(const std::string& database) {
    if (database.rfind("postgresql://", 0) != 0 && database.rfind("postgres://", 0) != 0) {
        return std::filesystem::path(database).parent_path() / "score-token.key";
    }
    // Removed when the test program ends.
    static const struct Shared {
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("bilgiyolu-test-token-" + std::to_string(getpid()) + ".key");
        ~Shared() {
            // The error_code form of remove reports failure without throwing, which a destructor
            // must not do.
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    } shared;
    return shared.file;
}

ServerProcess::~ServerProcess() {
    if (child > 0) stop(SIGKILL);
    std::error_code ignored;
    std::filesystem::remove(logFile, ignored);
}

// Returns the exit code, or 128 plus the signal number if a signal ended the server, as shells do:
// SIGKILL is 9 and gives 137. A server already stopped gives -1.
int ServerProcess::stop(int signal) {
    if (child <= 0) return -1;
    kill(child, signal);
    int status = 0;
    // Blocks until the server has ended, however long its shutdown takes.
    waitpid(child, &status, 0);
    // Once reaped, the process id may be given to another process, so it must not be signalled
    // again.
    child = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

// The line looks like "VmRSS:    5120 kB". Six characters are cut off, and stol skips the blanks
// and stops before the unit, giving 5120. After stop there is no such status file and the result
// is -1.
long ServerProcess::residentKiB() const {
    std::ifstream status("/proc/" + std::to_string(child) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

std::string ServerProcess::logText() const {
    // The server writes its log on a thread of its own, a moment after each reply: what it has
    // is all there once the file has stopped growing for a while.
    std::string text = readAll(logFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Two equal reads 50 ms apart count as finished, and two seconds is the most it waits. A
    // stopped server writes no more, so the first read is enough.
    while (child > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::string again = readAll(logFile);
        if (again == text) break;
        text = std::move(again);
    }
    return text;
}

// None of the constructor's default arguments are added here. The given environment entries are
// laid over the inherited ones and replace those of the same name.
ServerProcess::Finished ServerProcess::runToEnd(const std::vector<std::string>& arguments,
                                                const std::vector<std::string>& environment) {
    const std::filesystem::path outFile =
        std::filesystem::temp_directory_path() /
        ("server-run-" + std::to_string(getpid()) + "-" + std::to_string(nextLogNumber++));
    const std::filesystem::path errFile = outFile.string() + ".err";
    std::vector<std::string> argumentsWithProgram{BILGIYOLU_SERVER_BINARY};
    argumentsWithProgram.insert(argumentsWithProgram.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : argumentsWithProgram) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string inherited = *entry;
        // The name keeps its '=', so a given "PATH=/x" replaces the inherited PATH but leaves a
        // variable such as PATH_EXTRA alone.
        const std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const auto& given : environment) replaced = replaced || given.rfind(name, 0) == 0;
        if (!replaced) entries.push_back(inherited);
    }
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + argumentsWithProgram[0]);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // WNOHANG makes waitpid return 0 while the process still runs, so this looks every 10 ms and
    // gives up after 30 seconds.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed process and fills status, so a run that took too long reports exit
            // code 137.
            waitpid(pid, &status, 0);
            break;
        }
        usleep(10000);
    }
    Finished finished;
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.out = readAll(outFile);
    finished.err = readAll(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return finished;
}
