/*
 * Runs the server binary as a child process on a port the system picks, and learns that port from
 * the line the child prints on its standard output. The constructor returns only when the port is
 * known and throws otherwise, so a finished object has a listening server. stop() ends and reaps
 * the child and sets `child` to -1, which turns later calls and the destructor into no-ops. The
 * memory reading needs a child still running, while the log file can be read after it has ended.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char **environ;

namespace {
// Together with the process id this keeps log names apart, both between test programs and between
// servers started by one of them in the same folder.
int nextLogNumber = 0;
}

ServerProcess::ServerProcess(const std::filesystem::path &database, const std::vector<std::string> &extraArguments)
    : logFile(database.parent_path() / ("server-" + std::to_string(getpid()) + "-" + std::to_string(nextLogNumber++) + ".log")) {
  std::vector<std::string> arguments = {BILGIYOLU_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db", database.string(),
                                        "--hash-workers", "2"};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  // The pointers lead into the strings of `arguments`, which must not change from here until the
  // spawn; the null marks the end of the list.
  std::vector<char *> argv;
  for (auto &argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child now holds the only write end. Were this copy left open, a server that dies early
  // would never give end-of-file, and the loop below would wait out its full minute.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + arguments[0]);
  }

  // Generous: a sanitizer build on a loaded machine starts slowly.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::string line;
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{out[0], POLLIN, 0};
    // Wakes at least every 200 ms, so the deadline is looked at even when the server prints
    // nothing.
    if (poll(&ready, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  const std::size_t colon = line.rfind(':');
  if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
    // The destructor does not run for an object whose constructor throws, so the child must be
    // ended here.
    stop(SIGKILL);
    throw std::runtime_error("server did not start: " + logText());
  }
  listenPort = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
  if (child > 0) stop(SIGKILL);
}

// Returns the exit code, or 128 plus the signal's number as a shell does, so SIGKILL (9) gives
// 137; -1 means there was no child to stop.
int ServerProcess::stop(int signal) {
  if (child <= 0) return -1;
  kill(child, signal);
  int status = 0;
  waitpid(child, &status, 0);
  child = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

long ServerProcess::residentKiB() const {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number is read after the six characters of "VmRSS:"; stol skips the blanks and stops at
    // the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

std::string ServerProcess::logText() const {
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
