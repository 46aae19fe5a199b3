// The level the next start plays, whatever the stored one: after the eighth level (stored 9) the
// exams ask level 1's questions from its first station, exactly as a start at level 1 does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/app/app_test_files.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

// What the exam panels showed: their texts and pictures, the panels switched on and off, and
// the level's caption, in the order the player met them.
std::vector<json> examsShown(const std::string& level, const std::string& levelPointIndex) {
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    const std::string file = e2e::walkthroughs + "exams-level1-keyboard.input";
    auto r = e2e::runGame(e2e::walkthroughCommand(
        file, dir.path(), {"--set", "levelPointIndex=" + levelPointIndex, "--set", "resetScene=1"},
        {{"level", level}}));
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> shown;
    for (const std::string& line : apptest::readLines(dir / "trace.jsonl")) {
        json l = json::parse(line);
        const std::string kind = l["kind"];
        if (kind == "text" || kind == "image" || kind == "active") shown.push_back(std::move(l));
    }
    return shown;
}

TEST(StoredLevel, AfterTheLastLevelTheExamsAskLevelOnesQuestions) {
    const std::vector<json> afterTheLast = examsShown("9", "3");
    const std::vector<json> levelOne = examsShown("1", "1");
    // A question set on one of the three panels.
    auto asks = [](const std::vector<json>& t) {
        for (const json& l : t) {
            const std::string object = l.value("object", "");
            if (l["kind"] == "text" && !l.value("text", "").empty() &&
                (object == "McQuestion" || object == "GapQuestion" || object == "DdQuestion"))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(asks(levelOne));
    EXPECT_TRUE(asks(afterTheLast)) << "no question was set";
    ASSERT_EQ(afterTheLast.size(), levelOne.size());
    for (std::size_t i = 0; i < levelOne.size(); ++i) ASSERT_EQ(afterTheLast[i], levelOne[i]) << "line " << i;
}

}  // namespace
