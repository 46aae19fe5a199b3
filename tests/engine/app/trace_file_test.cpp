// The trace is written in large pieces, yet keeps every byte in order, and a run that dies of a
// signal (a crash, an abort, being killed) still leaves every line it wrote before.
#include "engine/app/trace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app_test_files.h"

using engine::TraceFile;

namespace {

// Lines of many lengths, so that pieces end anywhere in a line: the kind a level writes.
std::string lines(int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += "{\"frame\":" + std::to_string(i) + ",\"kind\":\"image\",\"picture\":\"" + std::string(i % 37, 'a') +
               "\"}\n";
    return all;
}

void appendLines(TraceFile& file, const std::string& all) {
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\n', at) + 1;
        file.append(std::string_view(all).substr(at, end - at));
        at = end;
    }
}

TEST(TraceFile, KeepsEveryByteInOrderAcrossPiecesAndLinesLongerThanAPiece) {
    apptest::TempFolder dir;
    const std::string path = dir / "trace.jsonl";
    const std::string first = lines(500);
    const std::string longLine = std::string(1000, 'x') + "\n";
    const std::string last = lines(40);
    {
        TraceFile file(path, 256);
        appendLines(file, first);
        file.append(longLine);
        file.flush();
        EXPECT_EQ(apptest::readFile(path), first + longLine) << "flush() puts everything so far in the file";
        appendLines(file, last);
    }
    EXPECT_EQ(apptest::readFile(path), first + longLine + last);
}

TEST(TraceFile, AFileThatCannotBeMadeIsAnError) {
    apptest::TempFolder dir;
    EXPECT_THROW(TraceFile(dir / "missing/trace.jsonl"), engine::TraceError);
}

// A program that dies in one of the ways a game can, after writing lines that are still waiting
// in memory (the piece is far larger than they are).
enum class Ending { raised, killedFromOutside, aborted, previousHandlerRuns };
struct DeathCase {
    const char* name;
    int sig;
    Ending ending;
};

constexpr int previousHandlerStatus = 7;
extern "C" void previousHandler(int) { _exit(previousHandlerStatus); }

class TraceFileDeath : public testing::TestWithParam<DeathCase> {};

TEST_P(TraceFileDeath, LeavesEveryLineWrittenBeforeIt) {
    const DeathCase c = GetParam();
    apptest::TempFolder dir;
    const std::string path = dir / "trace.jsonl";
    const std::string written = lines(300);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (c.ending == Ending::previousHandlerRuns) signal(c.sig, previousHandler);
        TraceFile file(path);
        appendLines(file, written);
        switch (c.ending) {
            case Ending::raised:
            case Ending::previousHandlerRuns:
                raise(c.sig);
                break;
            case Ending::aborted:
                std::abort();
            case Ending::killedFromOutside:
                (void)!write(ready[1], "r", 1);
                for (;;) pause();
        }
        _exit(0);  // the signal did not end it: the parent sees status 0 and fails
    }
    close(ready[1]);
    if (c.ending == Ending::killedFromOutside) {
        char r = 0;
        ASSERT_EQ(read(ready[0], &r, 1), 1);
        kill(child, c.sig);
    }
    close(ready[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ending == Ending::previousHandlerRuns) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), previousHandlerStatus) << "the handler that was there before still runs";
    } else if (c.sig == SIGSEGV) {
        // AddressSanitizer takes a fault over and ends the program its own way.
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "the program ends as the signal ends it";
        EXPECT_EQ(WTERMSIG(status), c.sig);
    }
    EXPECT_EQ(apptest::readFile(path), written);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, TraceFileDeath,
    testing::Values(DeathCase{"Terminated", SIGTERM, Ending::killedFromOutside},
                    DeathCase{"Interrupted", SIGINT, Ending::killedFromOutside},
                    DeathCase{"HungUp", SIGHUP, Ending::killedFromOutside},
                    DeathCase{"Aborted", SIGABRT, Ending::aborted}, DeathCase{"Segfault", SIGSEGV, Ending::raised},
                    DeathCase{"TerminatedWithAHandlerOfItsOwn", SIGTERM, Ending::previousHandlerRuns}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
