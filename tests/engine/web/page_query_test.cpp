// The page's test-mode address read as the desktop program's flags (plain C++, tested here; the
// page itself is driven in tests/web).
#include "engine/web/page_query.h"

#include <gtest/gtest.h>

#include "engine/app/app_options.h"

using namespace engine;

namespace {

TEST(PageQuery, ParametersBecomeTheDesktopFlagsInTheirOrder) {
    struct Case {
        const char* search;
        bool fixed, drawHeld;
        std::vector<std::string> args;
    } cases[] = {
        {"", false, false, {}},
        {"?", false, false, {}},
        {"?scene=1&touch=1", false, false, {"--scene", "1", "--touch", "1"}},
        // A value holding '=' keeps it: the setting's key and value.
        {"?step=fixed&seed=6&set=level=1&set=levelPointIndex=1",
         true,
         false,
         {"--seed", "6", "--set", "level=1", "--set", "levelPointIndex=1"}},
        // A bare name is a switch; empty parts are skipped.
        {"?touch&&step=fixed&draw=held&", true, true, {"--touch"}},
        // Decoded as the browser's URLSearchParams: %XX (UTF-8 bytes) and '+'.
        {"?set=userName%3D%C3%87a%C4%9Fr%C4%B1&set=note=iki+kelime",
         false,
         false,
         {"--set", "userName=Çağrı", "--set", "note=iki kelime"}},
    };
    for (const Case& c : cases) {
        PageQuery q = parsePageQuery(c.search);
        EXPECT_EQ(q.fixedStep, c.fixed) << c.search;
        EXPECT_EQ(q.drawHeld, c.drawHeld) << c.search;
        EXPECT_EQ(q.args, c.args) << c.search;
    }
}

TEST(PageQuery, TheDesktopParserTakesTheWalkthroughsFlags) {
    PageQuery q = parsePageQuery("?step=fixed&seed=6&set=level=1&set=levelPointIndex=1&touch");
    AppOptions o = parseAppOptions(q.args);
    EXPECT_EQ(o.seed, 6u);
    EXPECT_TRUE(o.touch);
    ASSERT_EQ(o.presets.size(), 2u);
    EXPECT_EQ(o.presets[0].first, "level");
    EXPECT_EQ(o.presets[0].second, SettingValue(std::int32_t{1}));
}

TEST(PageQuery, AnUnknownStepOrDrawOrABrokenEscapeIsRefused) {
    for (const char* bad : {"?step=60", "?step", "?step=fixed&draw=1", "?set=a%2", "?set=a%zz1"})
        EXPECT_THROW(parsePageQuery(bad), PageQueryError) << bad;
}

}  // namespace
