// The game started where there is no display (a terminal over ssh, a service): it must say so
// and fail, not play on in a window nobody sees; a headless run needs no display at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

const std::vector<std::string> noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(NoDisplay, AWindowedStartSaysWhyOnceAndFails) {
    struct Case {
        const char* what;
        e2e::Environment env;
        const char* why;
    };
    const Case cases[] = {
        {"none_set", {}, "DISPLAY and WAYLAND_DISPLAY are not set"},
        {"none_reachable", {{"DISPLAY", ":93"}}, "the one DISPLAY or WAYLAND_DISPLAY names cannot be reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempFolder dir;
        // --frames only so that a run that wrongly goes on still ends.
        auto r = e2e::runGame({"--frames", "3", "--data-dir", dir / "data"}, BILGIYOLU_SOURCE_DIR, c.env, noDisplay);
        EXPECT_EQ(r.status, 1) << r.err;
        const std::string message = std::string("no display to open the window on (") + c.why +
                                    "); start the game from a desktop session, or use --headless\n";
        EXPECT_EQ(r.err, "bilgiyolu: " + message);
        EXPECT_NE(apptest::readFile(dir / "data/bilgiyolu.log").find(message), std::string::npos);
    }
}

TEST(NoDisplay, AHeadlessRunNeedsNone) {
    apptest::TempFolder dir;
    auto r = e2e::runGame({"--headless", "--frames", "3", "--data-dir", dir / "data", "--screenshot", dir / "shot.png"},
                          BILGIYOLU_SOURCE_DIR, {}, noDisplay);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(apptest::readFile(dir / "shot.png").empty());
}

}  // namespace
