// The server's command line, run as the real binary: --help, unknown flags, missing values.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server_process.h"
#include "temp_folder.h"

namespace {

// The line of the help text that describes a flag, or "" when none does.
std::string helpLineOf(const std::string& help, const std::string& flag) {
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Searching back from position 0 makes this a prefix test. The space after the flag keeps
        // "--db" from matching the line of "--db-connections".
        if (line.rfind("  " + flag + " ", 0) == 0) return line;
    }
    return "";
}

TEST(CommandLine, HelpListsEveryFlagWithItsDefaultAndExitsZero) {
    TempFolder folder;
    // The default database path is built from this variable, so pointing it at the temporary
    // folder makes the expected --db value known and independent of the user's home.
    const std::string data = "XDG_DATA_HOME=" + folder.path().string();
    const auto run = ServerProcess::runToEnd({"--help"}, {data});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    struct Flag {
        std::string name;
        std::string defaultValue;
    };
    // The --hash-workers default depends on the machine, so it is computed here;
    // hardware_concurrency may return 0, which max turns into 1.
    const std::vector<Flag> flags = {
        {"--listen", "127.0.0.1:8421"},
        {"--db", (folder.path() / "bilgiyolu" / "bilgiyolu.sqlite").string()},
        {"--tls-cert", "none"},
        {"--tls-key", "none"},
        {"--board-size", "100"},
        {"--hash-workers", std::to_string(std::max(1u, std::thread::hardware_concurrency()))},
        {"--http-threads", "64"},
        {"--db-connections", "8"},
        {"--board-max-age", "1000"},
        {"--login-wait", "10000"},
    };
    for (const auto& flag : flags) {
        const std::string line = helpLineOf(run.out, flag.name);
        // The closing parenthesis is left out of the search, so a line may say more after the
        // value.
        EXPECT_NE(line.find("(default " + flag.defaultValue), std::string::npos) << flag.name << " in:\n" << run.out;
    }
    EXPECT_NE(helpLineOf(run.out, "--help"), "") << run.out;
}

TEST(CommandLine, HelpWinsOverEverythingAroundItAndStartsNoServer) {
    // Help is asked for by its short form, after a valid flag, and ahead of --nope, which on its
    // own ends with exit code 2.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-h"}, {"--board-size", "5", "--help"}, {"--listen=127.0.0.1:1", "--help", "--nope"}}) {
        const auto run = ServerProcess::runToEnd(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.back();
        EXPECT_NE(helpLineOf(run.out, "--listen"), "") << arguments.back();
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The message leaves out the program prefix, which the test adds.
struct Refused {
    std::string name;
    std::vector<std::string> arguments;
    std::string message;
};

// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedCommandLines : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLines, SayWhyOnStderrAndExitTwo) {
    const auto run = ServerProcess::runToEnd(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // A result of 0 means stderr begins with the message, and the "\n" pins the end of its first
    // line; further lines may follow.
    EXPECT_EQ(run.err.rfind("bilgiyolu-server: " + GetParam().message + "\n", 0), 0u) << run.err;
}

// A flag given with a value is reported without it, so "--nope=3" gives "unknown flag --nope". A
// value is missing when its flag comes last, while "-1" after --board-max-age is taken as the
// value and refused for its range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLines,
    testing::Values(Refused{"UnknownFlag", {"--nope"}, "unknown flag --nope"},
                    Refused{"UnknownFlagWithValue", {"--nope=3"}, "unknown flag --nope"},
                    Refused{"UnknownFlagBeforeKnownOnes", {"--verbose", "--db", "x.sqlite"}, "unknown flag --verbose"},
                    Refused{"UnknownShortFlagLast", {"--db", "x.sqlite", "-v"}, "unknown flag -v"},
                    Refused{"StrayWord", {"stray"}, "unknown flag stray"},
                    Refused{"MissingValue", {"--db"}, "missing value for --db"},
                    Refused{"MissingValueAfterOthers", {"--board-size", "5", "--listen"}, "missing value for --listen"},
                    Refused{"BadValue", {"--listen", "nowhere"}, "--listen wants HOST:PORT, got nowhere"},
                    Refused{"NoConnections", {"--db-connections", "0"}, "bad option --db-connections 0"},
                    Refused{"NegativeBoardAge", {"--board-max-age", "-1"}, "bad option --board-max-age -1"},
                    Refused{"HalfOfTls", {"--tls-cert", "c.pem"}, "--tls-cert and --tls-key go together"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });
}  // namespace
