// The server's command line, run as the real binary: --help, unknown flags, missing values.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server_process.h"
#include "temp_folder.h"

namespace {

// The line of the help text that describes a flag, or "" when none does.
std::string helpLineOf(const std::string& help, const std::string& flag) {
    // The flag must follow two spaces and be followed by one. That last space keeps --db from
    // finding the line of --db-connections. Only the one matching line is returned, so a default
    // wrapped onto the next line would not be found.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  " + flag + " ", 0) == 0) return line;
    }
    return "";
}

TEST(CommandLine, HelpListsEveryFlagWithItsDefaultAndExitsZero) {
    TempFolder folder;
    // The default database path hangs on this variable. Pointing it at the temporary folder makes
    // the expected --db default known: bilgiyolu/bilgiyolu.sqlite below that folder.
    const std::string data = "XDG_DATA_HOME=" + folder.path().string();
    const auto run = ServerProcess::runToEnd({"--help"}, {data});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    struct Flag {
        std::string name;
        std::string defaultValue;
    };
    const std::vector<Flag> flags = {
        {"--listen", "127.0.0.1:8421"}, {"--db", (folder.path() / "bilgiyolu" / "bilgiyolu.sqlite").string()},
        {"--tls-cert", "none"},         {"--tls-key", "none"},
        {"--board-size", "100"},        {"--http-threads", "64"},
        {"--db-connections", "8"},      {"--board-max-age", "1000"},
        {"--login-wait", "12500"},      {"--token-secret", "score-token.key beside the --db file"},
        {"--token-max-age", "180"},     {"--trusted-proxy", "none"},
        {"--drain-seconds", "5"},       {"--accept-untokened-scores", "off"},
        {"--name-lockout", "5"},        {"--address-lockout", "20"},
        {"--lockout-window", "600"},    {"--max-connections", "20000"},
    };
    for (const auto& flag : flags) {
        const std::string line = helpLineOf(run.out, flag.name);
        // The closing bracket is left out of the search, so the help may go on after the value.
        EXPECT_NE(line.find("(default " + flag.defaultValue), std::string::npos) << flag.name << " in:\n" << run.out;
    }
    // --help has no default to show, so it is enough that a line describes it.
    EXPECT_NE(helpLineOf(run.out, "--help"), "") << run.out;
}

// A server pinned to some cores hashes on as many workers as it has cores, not as the host has.
TEST(CommandLine, HashWorkersFollowTheProcessorsTheServerMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Picks the first processor this process may already use. Processor 0 may lie outside that
    // set, in a container for example, and pinning to it would then fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    // The child started from this thread inherits its processors.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const auto pinned = ServerProcess::runToEnd({"--help"});
    // Put back as soon as the child has ended, before any check: the second run below needs the
    // full set, and so do later tests in this process.
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_NE(helpLineOf(pinned.out, "--hash-workers").find("(default 1, "), std::string::npos) << pinned.out;

    const auto free = ServerProcess::runToEnd({"--help"});
    // The expected number is the size of the allowed set read at the start, which may be smaller
    // than the number of processors in the machine.
    EXPECT_NE(helpLineOf(free.out, "--hash-workers").find("(default " + std::to_string(CPU_COUNT(&before)) + ", "),
              std::string::npos)
        << free.out;
}

// Threads that cannot start (here: a quarter gigabyte of stack each, in two gigabytes of address
// space, so that the first few start and the rest cannot) are a reason to exit 1 with a message,
// as a service manager expects, not an abort with a core dump.
TEST(CommandLine, ThreadsThatCannotStartEndTheServerWithAReason) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' own threads and shadow memory do not fit either";
#endif
    TempFolder folder;
    struct Limit {
        int resource;
        rlim_t value;
        rlimit before{};
    };
    // A new thread's default stack size comes from RLIMIT_STACK on Linux with glibc. Eight stacks
    // of 256 MiB would fill the 2 GiB alone, and the program itself needs some of it, so fewer
    // than eight fit. The rlim_t matters: 2 << 30 does not fit in an int.
    std::vector<Limit> limits = {{RLIMIT_STACK, rlim_t{256} << 20}, {RLIMIT_AS, rlim_t{2} << 30}};
    for (auto& limit : limits) {
        ASSERT_EQ(getrlimit(limit.resource, &limit.before), 0);
        // A soft limit cannot go above the hard one. Both limits are read before either is
        // changed, so a skip here leaves nothing to undo.
        if (limit.before.rlim_max != RLIM_INFINITY && limit.before.rlim_max < limit.value) GTEST_SKIP();
    }
    // The child started from this thread inherits the limits; this process starts no thread
    // meanwhile.
    for (const auto& limit : limits) {
        // Only the soft limit is lowered. An unprivileged process can't raise a hard limit again,
        // so lowering that as well would make the restore below fail.
        const rlimit lower{limit.value, limit.before.rlim_max};
        ASSERT_EQ(setrlimit(limit.resource, &lower), 0);
    }
    // Port 0 lets the system pick a free port, so a port already in use can't be the reason for
    // the exit.
    const auto run = ServerProcess::runToEnd({"--listen", "127.0.0.1:0", "--db", (folder.path() / "b.sqlite").string(),
                                              "--token-secret", (folder.path() / "secret.key").string()});
    for (const auto& limit : limits) ASSERT_EQ(setrlimit(limit.resource, &limit.before), 0);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot start its threads"), std::string::npos) << run.err;
}

// A database address is not a path: nothing named after it may appear on the disk.
TEST(CommandLine, APostgresqlAddressCreatesNoFolders) {
    TempFolder folder;
    const auto before = std::filesystem::current_path();
    // Taken for a relative path, the address would begin with a folder called "postgresql:" in the
    // working directory. The child inherits that directory, so any such folder would turn up here.
    std::filesystem::current_path(folder.path());
    // The secret file has to be named: without one, a PostgreSQL address is refused with exit code
    // 2, the very code ruled out below.
    const auto run =
        ServerProcess::runToEnd({"--listen", "127.0.0.1:0", "--db", "postgresql://user@127.0.0.1:1/bilgiyolu",
                                 "--token-secret", (folder.path() / "secret.key").string()},
                                {"XDG_DATA_HOME=" + folder.path().string()});
    std::filesystem::current_path(before);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "postgresql:")) << run.err;
    // Other exit codes are left open, since this test is not about reaching a database. Code 2 is
    // the one for a refused command line.
    EXPECT_NE(run.exitCode, 2) << "an address is a good --db: " << run.err;
}

TEST(CommandLine, HelpWinsOverEverythingAroundItAndStartsNoServer) {
    // Help is asked for by its short name, after another flag, and before an unknown one. "--nope"
    // without --help would end with exit code 2.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-h"}, {"--board-size", "5", "--help"}, {"--listen=127.0.0.1:1", "--help", "--nope"}}) {
        const auto run = ServerProcess::runToEnd(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.back();
        EXPECT_NE(helpLineOf(run.out, "--listen"), "") << arguments.back();
    }
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. The message is written without the program's name, which the test puts in front.
struct Refused {
    std::string name;
    std::vector<std::string> arguments;
    std::string message;
};

// GoogleTest finds this by its argument type and prints the case by name instead of dumping the
// struct's bytes.
void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class RefusedCommandLines : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLines, SayWhyOnStderrAndExitTwo) {
    const auto run = ServerProcess::runToEnd(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 asks whether the text starts with this. With the newline included, the
    // message must be the whole first line: "--nope=3" has to be reported as "--nope", without its
    // value. Further lines may follow.
    EXPECT_EQ(run.err.rfind("bilgiyolu-server: " + GetParam().message + "\n", 0), 0u) << run.err;
}

// The lambda at the end names each test after its case, as in
// Cases/RefusedCommandLines.SayWhyOnStderrAndExitTwo/BadValue, so a single one can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLines,
    testing::Values(
        Refused{"UnknownFlag", {"--nope"}, "unknown flag --nope"},
        Refused{"UnknownFlagWithValue", {"--nope=3"}, "unknown flag --nope"},
        Refused{"UnknownFlagBeforeKnownOnes", {"--verbose", "--db", "x.sqlite"}, "unknown flag --verbose"},
        Refused{"UnknownShortFlagLast", {"--db", "x.sqlite", "-v"}, "unknown flag -v"},
        Refused{"StrayWord", {"stray"}, "unknown flag stray"},
        Refused{"MissingValue", {"--db"}, "missing value for --db"},
        Refused{"MissingValueAfterOthers", {"--board-size", "5", "--listen"}, "missing value for --listen"},
        Refused{"BadValue", {"--listen", "nowhere"}, "--listen wants HOST:PORT, got nowhere"},
        Refused{"NoConnections", {"--db-connections", "0"}, "bad option --db-connections 0"},
        Refused{"NegativeBoardAge", {"--board-max-age", "-1"}, "bad option --board-max-age -1"},
        Refused{"HalfOfTls", {"--tls-cert", "c.pem"}, "--tls-cert and --tls-key go together"},
        Refused{"EmptyDb", {"--db", ""}, "--db wants a file path or a postgresql:// address, got ''"},
        Refused{"DbOfAnotherScheme",
                {"--db", "mysql://db/bilgiyolu"},
                "--db wants a file path or a postgresql:// address, got 'mysql://db/bilgiyolu'"},
        Refused{"DbThatIsAFolder", {"--db", "/tmp"}, "--db wants a file, and /tmp is a folder"},
        Refused{"DbEndingInASlash", {"--db", "store/"}, "--db wants a file, and store/ is a folder"},
        Refused{"SwitchWithAValue", {"--accept-untokened-scores=1"}, "--accept-untokened-scores takes no value"},
        Refused{"LockoutWindowOfZero", {"--lockout-window", "0"}, "bad option --lockout-window 0"},
        Refused{"NegativeLockout", {"--name-lockout", "-1"}, "bad option --name-lockout -1"},
        Refused{"TooFewConnectionsAtOnce", {"--max-connections", "8"}, "bad option --max-connections 8"},
        // Each server would make a secret of its own, and refuse the others' tokens.
        Refused{"PostgresqlWithoutATokenSecret",
                {"--db", "postgresql://user@127.0.0.1:1/bilgiyolu"},
                "--token-secret FILE is needed with a PostgreSQL --db: every server on the database uses the same "
                "secret file"},
        Refused{"TrustedProxyThatIsNoRange",
                {"--trusted-proxy", "10.0.0.0/8,balancer"},
                "--trusted-proxy wants addresses or CIDR ranges (10.0.0.0/8, 2001:db8::/32), got 10.0.0.0/8,balancer"},
        Refused{"TrustedProxyPrefixTooLong",
                {"--trusted-proxy", "10.0.0.0/33"},
                "--trusted-proxy wants addresses or CIDR ranges (10.0.0.0/8, 2001:db8::/32), got 10.0.0.0/33"},
        Refused{"TokensThatNeverExpire", {"--token-max-age", "0"}, "bad option --token-max-age 0"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });
}  // namespace
