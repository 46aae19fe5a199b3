// The settings store keeps what the game remembers between runs; a crash, a kill or a damaged
// file must never cost the player more than the last write.
#include "engine/io/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "io_test_util.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Takes the settings store through restarts, kills, damaged files and a folder that cannot be
// made. Each test gets a temporary folder of its own, and a second store opened on the same data
// folder plays the next run of the game, with the file as the only link between the two. Where a
// kill or a crash matters, the writer is a forked child process. A captured log shows how loading
// went: no lines for a file that was accepted, one for a file set aside.
struct SettingsTest : testing::Test {
    iotest::TempDir dir;
    std::string folder() const { return dir / "data"; }
    std::string file() const { return folder() + "/settings.json"; }

    // Sorted because a directory listing comes in no fixed order. The folder must exist, or the
    // iterator throws.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs `body` in a child process and returns its exit status.
    template <class F>
    static int inChild(F body) {
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child must leave through _exit: returning would carry on with the test run in a
            // second process, and a normal exit would run cleanup that belongs to the parent.
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, so a crash cannot pass for the expected 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SettingsTest, ValuesWrittenByOneProcessAreReadByTheNext) {
    ASSERT_EQ(inChild([&] {
                  SettingsStore s(folder());
                  s.setInt("level", 3);
                  // The smallest int, written as a sum because 2147483648 does not fit an int
                  // before the minus is applied.
                  s.setInt("score", -2147483647 - 1);
                  s.setInt("resetScene", 2147483647);
                  s.setString("userName", "ali");
                  s.setInt("changes", 5);
                  s.setString("changes", "now a text");  // the later write decides the key's type
              }),
              0);

    SettingsStore s(folder());
    EXPECT_EQ(s.getInt("level"), 3);
    EXPECT_EQ(s.getInt("score"), -2147483647 - 1);
    EXPECT_EQ(s.getInt("resetScene"), 2147483647);
    EXPECT_EQ(s.getString("userName"), "ali");
    EXPECT_EQ(s.getString("changes"), "now a text");
    // The text replaced the number under this key, so asking for an int gives the default, as for
    // an absent key.
    EXPECT_EQ(s.getInt("changes"), 0);
    // Absent keys, and keys compared exactly.
    EXPECT_EQ(s.getInt("Level"), 0);
    EXPECT_EQ(s.getString("username"), "");
    EXPECT_EQ(s.getInt("userName"), 0);
}

TEST_F(SettingsTest, TurkishTextRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"userName", "Çağrı Şimşek"},
        {"ığüşöç İĞÜŞÖÇ", "ığüşöç İĞÜŞÖÇ"},
        {"emoji", "⭐ 🙂"},
        {"quotes", "a\"b\\c\nd\te"},
        {"empty", ""},
    };
    {
        // The block ends this store before the next one opens, so the values below come from the
        // file.
        SettingsStore s(folder());
        for (auto& [k, v] : values) s.setString(k, v);
    }
    SettingsStore s(folder());
    for (auto& [k, v] : values) EXPECT_EQ(s.getString(k), v) << k;
}

TEST_F(SettingsTest, TextThatIsNotUtf8DoesNotCostTheSave) {
    LogCapture log;
    {
        SettingsStore s(folder());
        s.setInt("level", 5);
        // The bytes FF and FE never occur in UTF-8, and a strict JSON writer refuses them. The
        // level set afterwards must still reach the file with this string in the store.
        s.setString("userName", "ab\xff\xfe");
        EXPECT_EQ(s.getString("userName"), "ab\xff\xfe");
        s.setInt("level", 6);
    }
    SettingsStore s(folder());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.getInt("level"), 6);
    // The open store returns the raw bytes, but JSON text cannot hold them, so after a reload the
    // name need only be non-empty.
    EXPECT_FALSE(s.getString("userName").empty());
}

// The writer is killed at random moments of an endless loop of writes; every time, the next
// start must find a whole file holding values that were written, none older than before.
TEST_F(SettingsTest, AKillAtAnyMomentLeavesAReadableFile) {
    // A few kilobytes a write, so that a torn write would show as broken JSON.
    const std::string padding(3000, 'x');
    auto numberIn = [&](const std::string& text) { return text.empty() ? 0 : std::stoi(text.substr(padding.size())); };
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 25000);
    int lastN = 0, lastS = 0;
    for (int round = 0; round < 60; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            SettingsStore s(folder());
            for (int i = s.getInt("n") + 1;; ++i) {
                s.setInt("n", i);
                s.setString("s", padding + std::to_string(i) + " değer");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        LogCapture log;
        SettingsStore s(folder());
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        int n = s.getInt("n");
        std::string text = s.getString("s");
        ASSERT_TRUE(text.empty() || (text.rfind(padding, 0) == 0 && text.ends_with(" değer"))) << "round " << round;
        int k = numberIn(text);
        // The string follows the int, so it is never ahead of it; neither ever goes back.
        EXPECT_LE(k, n) << "round " << round;
        ASSERT_GE(n, lastN) << "round " << round << " lost written values";
        ASSERT_GE(k, lastS) << "round " << round << " lost written values";
        lastN = n;
        lastS = k;
    }
    EXPECT_GT(lastN, 0) << "the writer never got to write";
    // Temporaries of killed writers are cleared away by the next start.
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
}

struct Damage {
    const char* what;
    std::string text;
};

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The garbage case starts with a zero byte, so its length of 10 is given outright; taken as a
    // C string it would be empty. 2147483648 is one above the largest int. A key in both tables is
    // damage because a key has a single type.
    const Damage cases[] = {
        {"cut off", R"({"ints": {"level": 3}, "strings": {"userName": "al)"},
        {"empty file", ""},
        {"garbage", std::string("\0\xff\x13garbage", 10)},
        {"not an object", "[1, 2]"},
        {"int as text", R"({"ints": {"level": "3"}})"},
        {"fraction", R"({"ints": {"level": 1.5}})"},
        {"beyond 32 bits", R"({"ints": {"level": 2147483648}})"},
        {"string as number", R"({"strings": {"userName": 5}})"},
        {"table not an object", R"({"ints": [1]})"},
        {"unknown member", R"({"ints": {}, "floats": {}})"},
        {"key of both types", R"({"ints": {"k": 1}, "strings": {"k": "x"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case in a fresh folder, so the number in the name set aside is 1 every time.
        fs::remove_all(folder());
        fs::create_directories(folder());
        iotest::writeFile(file(), c.text);

        LogCapture log;
        {
            SettingsStore s(folder());
            EXPECT_EQ(s.getInt("level"), 0);
            EXPECT_EQ(s.getString("userName"), "");
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("settings.json.damaged-1"), std::string::npos) << log.lines()[0];
            EXPECT_EQ(iotest::readFile(file() + ".damaged-1"), c.text);
            // The damaged file is moved, not copied, and no new one appears until the first write.
            EXPECT_FALSE(fs::exists(file()));
            s.setInt("level", 2);
        }
        SettingsStore again(folder());
        EXPECT_EQ(again.getInt("level"), 2);
        // Still the one line from the first opening: the second store found a sound file and set
        // nothing aside.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SettingsTest, EachDamagedFileIsKeptUnderItsOwnName) {
    fs::create_directories(folder());
    iotest::writeFile(file(), "first");
    { SettingsStore s(folder()); }
    // The first damaged copy is still there, so this one must take the next number and not
    // overwrite it.
    iotest::writeFile(file(), "second");
    { SettingsStore s(folder()); }
    EXPECT_EQ(iotest::readFile(file() + ".damaged-1"), "first");
    EXPECT_EQ(iotest::readFile(file() + ".damaged-2"), "second");
}

TEST_F(SettingsTest, AWriteTheDiskRefusesIsLoggedAndStillReadsBack) {
    // A regular file where the data folder's parent should be: no folder can be made, even as root.
    iotest::writeFile(dir / "blocker", "");
    const std::string unusable = dir / "blocker/data";
    LogCapture log;
    SettingsStore s(unusable);
    s.setInt("level", 4);
    s.setString("userName", "ali");
    EXPECT_EQ(s.getInt("level"), 4);
    EXPECT_EQ(s.getString("userName"), "ali");
    // One line for each of the two refused writes; opening the store in the unusable folder logs
    // nothing and does not throw.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("settings not saved"), std::string::npos) << log.lines()[0];
}

// What a child's earlier runs left must outlive a run that could not read it: the store plays
// on in memory, says so once, and leaves the file alone. Root reads a file of mode 000, so the
// cases that show it as root are ones the store's open or read fails on for anyone.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> make;
        std::function<bool(const std::string& file)> intact;
    };
    const std::vector<Case> cases = {
        {"a folder in its place",
         [](const std::string& f) {
             fs::create_directories(f);
             iotest::writeFile(f + "/kept", "x");
         },
         [](const std::string& f) { return fs::is_directory(f) && iotest::readFile(f + "/kept") == "x"; }},
        {"a link to itself", [](const std::string& f) { fs::create_symlink("settings.json", f); },
         [](const std::string& f) { return fs::is_symlink(f) && fs::read_symlink(f) == "settings.json"; }},
        {"no permission",
         [](const std::string& f) {
             iotest::writeFile(f, R"({"ints": {"level": 6}, "strings": {"userName": "zeynep"}})");
             fs::permissions(f, fs::perms::none);
         },
         [](const std::string& f) {
             fs::permissions(f, fs::perms::owner_read);
             return iotest::readFile(f).find("zeynep") != std::string::npos;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder());
        fs::create_directories(folder());
        c.make(file());
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue;  // root reads it anyway
        LogCapture log;
        {
            SettingsStore s(folder());
            EXPECT_FALSE(s.saving());
            s.setInt("level", 1);
            s.setString("userName", "ali");
            EXPECT_EQ(s.getInt("level"), 1);
            EXPECT_EQ(s.getString("userName"), "ali");
        }
        EXPECT_TRUE(c.intact(file()));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file()), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("without saving"), std::string::npos) << log.lines()[0];
        EXPECT_EQ(entries(), std::vector<std::string>{"settings.json"});
    }
}

TEST_F(SettingsTest, TheGameStoreOpensInTheGivenFolder) {
    openSettings(folder()).setInt("level", 7);
    EXPECT_EQ(settings().getInt("level"), 7);
    // A separate store on the same folder already sees the 7 while the game's store is open, so
    // the write went to disk at once.
    EXPECT_EQ(SettingsStore(folder()).getInt("level"), 7);
    // Opening another folder replaces the game's store, and nothing is carried over from the
    // first.
    openSettings(dir / "other");
    EXPECT_EQ(settings().getInt("level"), 0);
}

TEST(SettingsDataDir, FollowsXdgDataHomeElseTheHomeFolder) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/data", "/x/data/bilgiyolu"},
        {std::nullopt, "/home/oya/.local/share/bilgiyolu"},
        {"", "/home/oya/.local/share/bilgiyolu"},
        {"relative/data", "/home/oya/.local/share/bilgiyolu"},  // ignored, as the XDG rules say
    };
    iotest::ScopedEnv home("HOME", "/home/oya");
    for (const auto& c : cases) {
        // Made anew for each case and undone at the end of the turn, so one case's value does not
        // reach the next, and the variable the tests were started with comes back.
        iotest::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataDir(), c.expected) << c.xdg.value_or("(unset)");
    }
}

}  // namespace
