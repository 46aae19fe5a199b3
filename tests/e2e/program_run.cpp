/*
 * Starts the game binary with posix_spawn, waits for it to end and turns its wait status and two
 * output files into a ProgramResult. Output goes to files in a temporary folder, not pipes, so the
 * child can't block on a full pipe while the parent waits.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "engine/app/app_test_files.h"

extern char** environ;

namespace e2e {

ProgramResult runGame(const std::vector<std::string>& args, const std::string& workDir, const Environment& env,
                      const std::vector<std::string>& removed) {
    // Never a real display or sound card, also when the tests are run by hand.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    apptest::TempFolder io;
    std::string outPath = io / "stdout", errPath = io / "stderr";
    posix_spawn_file_actions_t actions;
    // File actions run in the order added: both outputs are opened before the child changes to
    // workDir.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    std::vector<std::string> argvText{BILGIYOLU_BIN};
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into argvText's strings, so argvText must not change until the spawn;
    // the null ends the list.
    std::vector<char*> argv;
    for (auto& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        // The "=" makes the whole name match: "HOME" drops "HOME=/root" but keeps "HOMEPAGE=x".
        for (auto& [name, value] : env) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        for (auto& name : removed) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) envText.push_back(entry);
    }
    for (auto& [name, value] : env) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, BILGIYOLU_BIN, &actions, nullptr, argv.data(), envp.data());
    // Destroyed before rc is checked, so the throwing path frees it too.
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + std::string(BILGIYOLU_BIN));

    int wstatus = 0;
    // A signal can interrupt the wait; only other errors give up.
    while (::waitpid(pid, &wstatus, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost the game process");
    ProgramResult r;
    // A child ended by SIGSEGV (11) gives 139.
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = apptest::readFile(outPath);
    r.err = apptest::readFile(errPath);
    return r;
}

}  // namespace e2e
