// The command line: every flag reads, both "--flag value" and "--flag=value"; unknown flags,
// bad values and flags that do not go together are usage errors; the server address setting.
#include "engine/app/app_options.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/app/server_url.h"

namespace {

using engine::parseAppOptions;

TEST(AppOptions, ReadsEveryFlag) {
    auto o = parseAppOptions({"--headless", "--frames", "120", "--frame-time=0.02", "--screenshot", "out.png",
                              "--scene-file", "content/scenes/smoke.json", "--data-dir", "/tmp/d", "--server",
                              "https://example.org/game/", "--touch", "--seed=18446744073709551615", "--log", "l.txt",
                              "--input", "in.txt", "--trace", "t.jsonl", "--watch", "Box", "--watch=Player"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(*o.frameTime, 0.02f);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.sceneFile, "content/scenes/smoke.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "https://example.org/game/");
    EXPECT_TRUE(o.touch);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.watch, (std::vector<std::string>{"Box", "Player"}));

    auto d = parseAppOptions({"--scene", "1"});
    EXPECT_FALSE(d.headless);
    EXPECT_EQ(d.scene, 1);
    EXPECT_TRUE(parseAppOptions({"--headless", "--input", "x"}).inputFile == "x");
}

TEST(AppOptions, BadCommandLinesAreUsageErrors) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fly"}, "unknown flag --fly"},
        {{"-x"}, "unknown flag -x"},
        {{"level.json"}, "unexpected argument \"level.json\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--headless", "--frames", "ten"}, "--frames expects a whole number"},
        {{"--headless", "--frames", "10x"}, "--frames expects a whole number"},
        {{"--headless", "--frames", "-1"}, "0 or more"},
        {{"--scene", "2"}, "--scene expects 0 (main menu) or 1"},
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
    for (auto& [args, message] : cases) {
        try {
            parseAppOptions(args);
            ADD_FAILURE() << "accepted: " << args[0];
        } catch (const engine::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(AppOptions, HelpNeedsNothingElse) { EXPECT_TRUE(parseAppOptions({"--headless", "--help"}).help); }

TEST(ServerUrl, FlagThenEnvironmentThenDefault) {
    const char* old = std::getenv("BILGIYOLU_SERVER");
    std::string saved = old ? old : "";
    ::unsetenv("BILGIYOLU_SERVER");
    engine::setServerUrl("");
    EXPECT_EQ(engine::serverUrl(), "http://127.0.0.1:8421");
    ::setenv("BILGIYOLU_SERVER", "http://10.0.0.2:9000/", 1);
    EXPECT_EQ(engine::serverUrl(), "http://10.0.0.2:9000") << "callers append \"/getScore.php\"";
    engine::setServerUrl("https://scores.example.org//");
    EXPECT_EQ(engine::serverUrl(), "https://scores.example.org");
    engine::setServerUrl("");
    if (old) ::setenv("BILGIYOLU_SERVER", saved.c_str(), 1);
    else ::unsetenv("BILGIYOLU_SERVER");
}

}  // namespace
