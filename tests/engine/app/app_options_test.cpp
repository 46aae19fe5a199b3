// The command line: every flag reads, both "--flag value" and "--flag=value"; unknown flags,
// bad values and flags that do not go together are usage errors; the server address setting.
#include "engine/app/app_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app_test_files.h"
#include "engine/app/scene_loader.h"
#include "engine/app/server_url.h"

namespace {

using engine::parseAppOptions;

// The program sets the game's scene numbers before it reads its flags.
class AppOptions : public ::testing::Test {
protected:
    // The table is program-wide state, so TearDown empties it for whatever test runs next. The two
    // numbers set here are the ones --scene accepts and the usage text lists below.
    void SetUp() override { engine::setSceneTable({{0, "scenes/menu.json"}, {1, "scenes/level.json"}}); }
    void TearDown() override { engine::setSceneTable({}); }
};

TEST_F(AppOptions, ReadsEveryFlag) {
    // The list is one valid combination: --frame-time is allowed because --headless is there, and
    // --watch because --trace is. --watch may repeat and keeps its order, while a second --frames
    // is refused.
    auto o = parseAppOptions({"--headless",   "--frames",
                              "120",          "--frame-time=0.02",
                              "--screenshot", "out.png",
                              "--scene-file", "content/scenes/smoke.json",
                              "--data-dir",   "/tmp/d",
                              "--server",     "https://example.org/game/",
                              "--touch",      "--seed=18446744073709551615",
                              "--log",        "l.txt",
                              "--verbose",    "--input",
                              "in.txt",       "--trace",
                              "t.jsonl",      "--watch",
                              "Box",          "--watch=Player"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(*o.frameTime, 0.02f);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.sceneFile, "content/scenes/smoke.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "https://example.org/game/");
    EXPECT_TRUE(o.touch);
    // This is 2^64 - 1, the largest unsigned 64-bit value, so a parser going through a signed type
    // would fail here. The refused seed of twenty nines further down lies beyond it.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.watch, (std::vector<std::string>{"Box", "Player"}));

    auto d = parseAppOptions({"--scene", "1"});
    EXPECT_FALSE(d.headless);
    EXPECT_EQ(d.scene, 1);
    // --input on its own satisfies --headless; no --frames is needed. With neither, the command
    // line is refused, as the last row of the next test shows.
    EXPECT_TRUE(parseAppOptions({"--headless", "--input", "x"}).inputFile == "x");
}

TEST_F(AppOptions, BadCommandLinesAreUsageErrors) {
    // Each message is only a fragment to look for in the error, so "0 or more" may stand anywhere
    // in it. Rows about a bad value carry the companion flags they need: --frame-time 0 comes with
    // --headless, so the complaint must be about the value and not the missing flag.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fly"}, "unknown flag --fly"},
        {{"-x"}, "unknown flag -x"},
        {{"level.json"}, "unexpected argument \"level.json\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--headless", "--frames", "ten"}, "--frames expects a whole number"},
        {{"--headless", "--frames", "10x"}, "--frames expects a whole number"},
        {{"--headless", "--frames", "-1"}, "0 or more"},
        {{"--scene", "2"}, "--scene expects one of the game's scene numbers (0, 1), not 2"},
        {{"--seed", "-3"}, "--seed expects a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed expects a whole number"},
        {{"--server", "ftp://host"}, "--server expects an http:// or https:// address"},
        {{"--server", "http://"}, "--server expects"},
        {{"--headless", "--frames", "1", "--frame-time", "0"}, "--frame-time expects seconds"},
        {{"--frame-time", "0.02"}, "--frame-time needs --headless"},
        {{"--touch=yes"}, "--touch takes no value"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--scene", "0", "--scene-file", "x.json"}, "not both"},
        {{"--watch", "Box"}, "--watch needs --trace"},
        {{"--headless"}, "--headless needs --frames N or --input FILE"},
    };
    // These checks depend on what is on disk, so they need a real folder and a real file. The
    // messages contain the temporary paths and are built at run time, hence std::string rather
    // than const char*.
    apptest::TempFolder dir;
    const std::string file = dir.write("file.txt", "x");
    const std::pair<std::vector<std::string>, std::string> paths[] = {
        {{"--headless", "--input", dir.path()}, "--input expects a script file, not the folder \"" + dir.path() + "\""},
        {{"--data-dir", file}, "--data-dir expects a folder, not the file \"" + file + "\""},
    };
    // Copying into one vector turns each const char* message into a std::string, so a single loop
    // serves both tables.
    std::vector<std::pair<std::vector<std::string>, std::string>> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(paths), std::end(paths));
    for (auto& [args, message] : all) {
        try {
            parseAppOptions(args);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run; an exception of another type leaves the loop and fails the test.
            ADD_FAILURE() << "accepted: " << args[0];
        } catch (const engine::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// --set presets saved values: whole numbers as integers, anything else as text, in the order
// given; a form the game could misread is refused with the flag named.
TEST_F(AppOptions, SetPresetsSavedValuesAsNumbersOrText) {
    struct Case {
        std::vector<std::string> args;
        std::string key;
        engine::SettingValue value;
    };
    // Only an optional minus followed by digits counts as a number, so "+4", "-" and "3a" stay
    // text. The key ends at its first '=': "x=a=b" gives key x and value "a=b", and in
    // "--set=level=8" the '=' before it belongs to the flag. 2147483647 is the largest value an
    // int32 holds.
    const Case cases[] = {
        {{"--set", "levelPointIndex=3"}, "levelPointIndex", std::int32_t{3}},
        {{"--set=level=8"}, "level", std::int32_t{8}},
        {{"--set", "score=-12"}, "score", std::int32_t{-12}},
        {{"--set", "bufferPuan=2147483647"}, "bufferPuan", std::int32_t{2147483647}},
        {{"--set", "userName=Ayşe Çınar"}, "userName", std::string("Ayşe Çınar")},
        {{"--set", "userName="}, "userName", std::string()},
        {{"--set", "userName=3a"}, "userName", std::string("3a")},
        {{"--set", "x=+4"}, "x", std::string("+4")},
        {{"--set", "x=-"}, "x", std::string("-")},
        {{"--set", "x=a=b"}, "x", std::string("a=b")},
    };
    for (auto& c : cases) {
        auto o = parseAppOptions(c.args);
        // Fatal on purpose: presets[0] must not be read from an empty list.
        ASSERT_EQ(o.presets.size(), 1u) << c.args[0];
        EXPECT_EQ(o.presets[0].first, c.key);
        EXPECT_EQ(o.presets[0].second, c.value) << c.args.back();
    }

    // A number out of range is refused, not kept as text: -2147483649 is one below the smallest
    // int32. An empty key is an error although an empty value is fine, and --set may repeat but
    // not with the same key.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--set", "level"}, "--set expects KEY=VALUE, not \"level\""},
        {{"--set", "=3"}, "--set expects a key before the '='"},
        {{"--set", "my level=3"}, "--set expects a key without spaces"},
        {{"--set", "level=99999999999"}, "--set level: 99999999999 does not fit a saved whole number"},
        {{"--set", "level=-2147483649"}, "does not fit"},
        {{"--set", "level=1", "--set", "level=2"}, "--set level is given twice"},
        {{"--set"}, "--set needs a value"},
    };
    for (auto& [args, message] : bad) {
        try {
            parseAppOptions(args);
            ADD_FAILURE() << "accepted: " << args.back();
        } catch (const engine::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AppOptions, PresetsReachTheStoreInTheirOwnTypes) {
    apptest::TempFolder dir;
    engine::SettingsStore store(dir.path());
    // The key starts out holding text, so the preset has to replace a value of the other type.
    store.setString("level", "old text");
    auto o = parseAppOptions({"--set", "level=4", "--set", "userName=Deniz", "--set=resetScene=1"});
    engine::applyPresets(o, store);
    EXPECT_EQ(store.getInt("level"), 4);
    EXPECT_EQ(store.getString("userName"), "Deniz");
    EXPECT_EQ(store.getInt("resetScene"), 1);
    // Kept on disk: the run reads them back like any saved value.
    engine::SettingsStore again(dir.path());
    // The first store is still open here, so the values must already be on disk and not wait for
    // its destructor.
    EXPECT_EQ(again.getInt("level"), 4);
    EXPECT_EQ(again.getString("userName"), "Deniz");
    EXPECT_NE(engine::usageText().find("--set KEY=VALUE"), std::string::npos);
}

// --headless alone is a usage error, but --help lifts that requirement.
TEST_F(AppOptions, HelpNeedsNothingElse) { EXPECT_TRUE(parseAppOptions({"--headless", "--help"}).help); }

TEST_F(AppOptions, TheLogGoesToTheDataFolderUnlessTold) {
    struct Case {
        std::vector<std::string> args;
        std::string path;  // empty: standard error only
    };
    // A given path is used as it stands, not joined to the data folder. --verbose does not change
    // where the log goes.
    const Case cases[] = {
        {{}, "/data/bilgiyolu.log"},
        {{"--verbose"}, "/data/bilgiyolu.log"},
        {{"--log", "run.log"}, "run.log"},
        {{"--log", "-"}, ""},
    };
    for (auto& c : cases) EXPECT_EQ(engine::logFilePath(parseAppOptions(c.args), "/data"), c.path) << c.path;
}

TEST_F(AppOptions, TheUsageListsTheGamesScenes) {
    // The line break in the searched text pins the end of the row, so a longer path would not
    // match.
    EXPECT_NE(engine::usageText().find("0  scenes/menu.json\n"), std::string::npos);
    EXPECT_NE(engine::usageText().find("1  scenes/level.json\n"), std::string::npos);
}

TEST(ServerUrl, FlagThenEnvironmentThenDefault) {
    const char* old = std::getenv("BILGIYOLU_SERVER");
    // Copied because changing the environment may invalidate the pointer from getenv. After this,
    // old is only tested for null, which tells an unset variable from an empty one.
    std::string saved = old ? old : "";
    ::unsetenv("BILGIYOLU_SERVER");
    engine::setServerUrl("");
    EXPECT_EQ(engine::serverUrl(), "http://127.0.0.1:8421");
    ::setenv("BILGIYOLU_SERVER", "http://10.0.0.2:9000/", 1);
    // The trailing slash is dropped; kept, it would give "//getScore.php".
    EXPECT_EQ(engine::serverUrl(), "http://10.0.0.2:9000") << "callers append \"/getScore.php\"";
    engine::setServerUrl("https://scores.example.org//");
    // The environment variable is still set here, so this shows the flag winning over it. Both
    // trailing slashes go, not just one.
    EXPECT_EQ(engine::serverUrl(), "https://scores.example.org");
    engine::setServerUrl("");
    // The variable belongs to the whole process, so its earlier state is put back. The checks
    // above are EXPECT, not ASSERT, so a failed one still gets here.
    if (old)
        ::setenv("BILGIYOLU_SERVER", saved.c_str(), 1);
    else
        ::unsetenv("BILGIYOLU_SERVER");
}

}  // namespace
