// A teacher's slip in a level's bank, played by the real program on the real level scene: a copy
// of content/scenes/level.json whose panels read the banks of a folder of the test's (the shipped
// ones, level 1's with the slip), walked through chapter 1 to its balloon.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/app_test_files.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

// The outcome of one game run: its exit status, -1 until the run has filled it in, and the trace
// it wrote, one JSON object per line in the order written. The methods are read-only filters over
// `lines`, so several questions can be asked of one run.
struct Walk {
    int status = -1;
    std::vector<json> lines;

    // A line without `field` reads as "" and so matches nothing but an empty `value`. A field
    // holding something other than text makes value() throw, so ask for text fields only.
    std::vector<long long> framesOf(const std::string& kind, const std::string& field, const std::string& value) const {
        std::vector<long long> out;
        for (const json& l : lines)
            if (l["kind"] == kind && l.value(field, "") == value) out.push_back(l["frame"]);
        return out;
    }
    std::vector<long long> switched(const std::string& object, bool on) const {
        std::vector<long long> out;
        for (const json& l : lines)
            if (l["kind"] == "active" && l.value("object", "") == object && l["active"] == on)
                out.push_back(l["frame"]);
        return out;
    }
    // Counts lines, not occurrences: a log naming `part` twice adds 1. "text" is read after the
    // kind has matched, since a const json may not be indexed by a key it lacks.
    int logsWith(const std::string& part) const {
        int n = 0;
        for (const json& l : lines)
            n += l["kind"] == "log" && l["text"].get<std::string>().find(part) != std::string::npos;
        return n;
    }
    bool reachedTheBalloon() const {
        for (const json& l : lines)
            if (l["kind"] == "setting" && l["key"] == "levelPointIndex" && l["value"] == 2) return true;
        return false;
    }
};

// Chapter 1 of level 1 (seed 23) with `bank` as level 1's bank.
Walk walkChapterOne(const std::string& bank) {
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    const std::string content = std::string(BILGIYOLU_SOURCE_DIR) + "/content/";
    std::filesystem::create_directories(dir / "questions");
    // Levels 2 to 8 are copied as they are, so whatever the game logs about a bank comes from
    // level 1's. That one is written as raw text, which lets a test hand in broken JSON.
    for (int level = 2; level <= 8; ++level) {
        const std::string name = "questions/level" + std::to_string(level) + ".json";
        dir.write(name, apptest::readFile(content + name));
    }
    dir.write("questions/level1.json", bank);
    std::string scene = apptest::readFile(content + "scenes/level.json");
    const std::string shipped = R"("questionBanks": "questions")";
    // Replaces each place the scene names the bank folder. The match is on exact text, spacing
    // included: were the scene written differently, nothing would be replaced and the panels would
    // read the shipped banks. The new value starts with the temporary folder's path, so searching
    // on from at + 1 does not find it again.
    for (auto at = scene.find(shipped); at != std::string::npos; at = scene.find(shipped, at + 1))
        scene.replace(at, shipped.size(), R"("questionBanks": ")" + (dir / "questions") + "\"");
    const std::string sceneFile = dir.write("level.json", scene);
    // The walkthrough's own flags, its --scene 1 played from the copy.
    std::vector<std::string> command = e2e::walkthroughCommand(e2e::walkthroughs + "levelpoint-1.input", dir.path());
    // Flag and value are swapped in place, so the command keeps its length. Stopping one short of
    // the end keeps command[i + 1] in range.
    for (std::size_t i = 0; i + 1 < command.size(); ++i)
        if (command[i] == "--scene") {
            command[i] = "--scene-file";
            command[i + 1] = sceneFile;
        }
    auto r = e2e::runGame(command);
    Walk w;
    w.status = r.status;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) w.lines.push_back(json::parse(l));
    return w;
}

json shippedLevelOne() {
    return json::parse(apptest::readFile(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level1.json"));
}

TEST(BankSlipsInPlay, AQuestionWithASlipIsLeftOutAndTheChaptersStationsStillAsk) {
    json bank = shippedLevelOne();
    // Index 1 is the second question, which the log calls "gapFill 2". Its three pieces are
    // numbered 0 to 2, so 3 points past the last.
    bank["gapFill"][1]["right"] = 3;
    const Walk w = walkChapterOne(bank.dump(2));
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.logsWith(R"(level1.json: gapFill 2 ("Çimen ____ renktedir."), field "right": )"), 1);
    // The openings are summed over the three panels because the seed picks the kind each station
    // asks; the test depends on the number of stations, not on which panel came up.
    int opened = 0;
    for (const char* panel : {"MultipleChoicePanel", "GapFillPanel", "DragAndDropPanel"})
        opened += static_cast<int>(w.switched(panel, true).size());
    EXPECT_EQ(opened, 2) << "chapter 1 has two stations";
    EXPECT_TRUE(w.reachedTheBalloon());
}

TEST(BankSlipsInPlay, ALevelWithNothingToAskTellsTheChildAtItsFirstStationAndLetsTheWalkGoOn) {
    // The text breaks off inside the list, so the whole bank is unreadable and not just one
    // question of it.
    const Walk w = walkChapterOne(R"({"level": 1, "multipleChoice": [)");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.logsWith("level1.json"), 1);
    const auto open = w.switched("MultipleChoicePanel", true), shut = w.switched("MultipleChoicePanel", false);
    ASSERT_EQ(open.size(), 1u) << "one notice, at the first station only";
    ASSERT_EQ(shut.size(), 1u);
    // Comparing the lists of frames checks two things at once: the notice is written in the very
    // frame the panel opens, and at no other time in the walk.
    EXPECT_EQ(w.framesOf("text", "text", "Bu seviyenin soruları açılamadı."), open);
    EXPECT_EQ(w.framesOf("text", "text", "Yola devam et"), open);
    // The walkthrough's first Enter after the panel opens lets the player go.
    EXPECT_LT(shut[0] - open[0], 60);
    EXPECT_TRUE(w.reachedTheBalloon());
}

}  // namespace
