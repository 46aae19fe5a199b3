// The panels that close a chapter or a level, played by keys alone: a chapter's walkthrough
// reaches its balloon (or the level's end), then the keys script goes on from the panel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

struct PanelRun {
    apptest::TempFolder dir;
    std::vector<json> lines;

    // The walkthrough of chapter `point`, then `keys` (lines of the input script) after it; with
    // `instead`, the walkthrough's flags and that script.
    void play(int point, const std::string& keys, std::vector<std::string> extra = {},
              const std::optional<std::string>& instead = std::nullopt) {
        ::mkdir((dir / "data").c_str(), 0700);
        std::ifstream in(e2e::walkthroughs + "levelpoint-" + std::to_string(point) + ".input");
        std::stringstream script;
        if (instead) {
            std::string flags;
            std::getline(in, flags);
            script << flags << "\n" << *instead;
        } else {
            script << in.rdbuf() << keys;
        }
        const std::string file = dir / "walk.input";
        std::ofstream(file) << script.str();
        auto r = e2e::runGame(e2e::walkthroughCommand(file, dir.path(), extra));
        ASSERT_EQ(r.status, 0) << r.err;
        for (auto& l : apptest::readLines(dir / "trace.jsonl")) lines.push_back(json::parse(l));
    }
    // The frame `object` was first shown (or hidden), -1 when never.
    long long when(const std::string& object, bool on) const {
        for (auto& l : lines)
            if (l["kind"] == "active" && l["object"] == object && l["active"] == on) return l["frame"];
        return -1;
    }
    // The frame of the last load of `scene`, -1 when none.
    long long sceneLoad(int scene) const {
        long long frame = -1;
        for (auto& l : lines)
            if (l["kind"] == "scene" && l["scene"] == scene) frame = l["frame"];
        return frame;
    }
    json last(const std::string& key) const {
        json value;
        for (auto& l : lines)
            if (l["kind"] == "setting" && l["key"] == key) value = l["value"];
        return value;
    }
};

// The next-level panel opens at about 64 s; the keys come well after it.
constexpr const char* enterAt70 = "70.0 key return down\n70.05 key return up\n";

TEST(PanelKeysProgramTest, EnterAloneGoesOnFromTheNextLevelPanelToTheNextChapter) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        std::string keys;
        bool ringOnOpen;
    };
    const Case cases[] = {
        {"keyboard", {}, enterAt70, true},
        // On a touch screen the ring waits for a key; Enter still presses "Devam".
        {"touch", {"--touch"}, enterAt70, false},
        {"pad A", {"--virtual-pad"}, "70.0 pad a down\n70.05 pad a up\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRun run;
        std::vector<std::string> flags = c.flags;
        for (const char* f : {"--frames", "4260"}) flags.push_back(f);
        run.play(1, c.keys, flags);
        const long long opened = run.when("NextLevelPanel", true);
        ASSERT_GT(opened, 0) << "the walkthrough did not reach the panel";
        const long long ring = run.when("PauseFocusRing", true);
        if (c.ringOnOpen) {
            EXPECT_GE(ring, opened);
            EXPECT_LE(ring, opened + 2) << "no focus on the panel's button";
        } else {
            EXPECT_GE(ring, 70 * 60 - 2) << "the ring showed on a touch screen before a key";
        }
        EXPECT_EQ(run.when("NextLevelPanel", false), 70 * 60 - 1) << "the key did not press \"Devam\"";
        EXPECT_EQ(run.when("Chapter2", true), 70 * 60 - 1);
        EXPECT_GT(run.when("PauseFocusRing", false), opened) << "the ring stayed after the panel";
    }
}

TEST(PanelKeysProgramTest, TheArrowsMoveOverTheLevelEndPanelsButtonsAndEnterPressesTheOneFocused) {
    struct Case {
        const char* name;
        std::string keys;
        int scene;   // loaded by the press: the level again (next level) or the menu
        json level;  // the level stored on the way, null for none
    };
    // The panel opens at about 117 s; "Sonraki Seviye" has the focus, the next is "Ana Menü".
    const Case cases[] = {
        {"Enter on the first", "125.0 key return down\n125.05 key return up\n", 1, 2},
        {"right, left, Space",
         "125.0 key right down\n125.05 key right up\n125.5 key left down\n125.55 key left up\n"
         "126.0 key space down\n126.05 key space up\n",
         1, 2},
        {"Tab, Enter", "125.0 key tab down\n125.05 key tab up\n126.0 key return down\n126.05 key return up\n", 0,
         json()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRun run;
        run.play(8, c.keys, {"--frames", "7620"});
        const long long opened = run.when("GameOverPanel", true);
        ASSERT_GT(opened, 0) << "the walkthrough did not reach the level's end";
        EXPECT_LE(run.when("PauseFocusRing", true), opened + 2);
        EXPECT_GT(run.sceneLoad(c.scene), opened) << "nothing was pressed";
        EXPECT_EQ(run.last("level"), c.level);
    }
}

TEST(PanelKeysProgramTest, TheGameOverPanelTakesTheKeysFromTekrar) {
    struct Case {
        const char* name;
        std::string keys;
        int scene;  // loaded by the press: the level again ("Tekrar") or the menu ("Ana Menü")
    };
    // Walking right into chapter 1's enemies costs the three hearts by 8.5 s.
    const Case cases[] = {
        {"Enter", "10.0 key return down\n10.05 key return up\n", 1},
        {"left, Enter", "10.0 key left down\n10.05 key left up\n10.5 key return down\n10.55 key return up\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelRun run;
        run.play(1, "", {"--frames", "660"}, "0.3 key right down\n9.0 key right up\n" + c.keys);
        const long long opened = run.when("GameOverPanel", true);
        ASSERT_GT(opened, 0) << "the hearts were not lost";
        EXPECT_LE(run.when("PauseFocusRing", true), opened + 2);
        EXPECT_GT(run.sceneLoad(c.scene), opened) << "nothing was pressed";
    }
}

// The ring is a bright frame round "Devam" (320 x 96 at (640, 530), the ring 24 px larger).
TEST(PanelKeysProgramTest, TheNextLevelPanelsButtonStandsInTheBrightFrame) {
    PanelRun run;
    const std::string file = run.dir / "shot.png";
    run.play(1, "", {"--frames", "3900", "--screenshot", file});
    auto image = engine::loadImageFile(file);
    ASSERT_TRUE(image) << file;
    for (auto [x, y] : {std::pair{473, 530}, {807, 530}, {640, 475}, {640, 585}}) {
        const std::uint8_t* p = image->pixel(x, y);
        EXPECT_TRUE(p[0] > 220 && p[1] > 160 && p[2] < 80)
            << "no bright frame at " << x << "," << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
}

}  // namespace
