// The question banks of levels 2, 4 and 6 and 8 on the real level scene: chapter 1 walked to its
// first exam station, with a --seed that makes it open each kind in turn, and a picture of the
// open panel kept in build/tests/e2e/output/ (bank_level<N>_<kind>.png) to be looked at. Each
// panel shows one of its level's questions with that question's own answers and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string source = BILGIYOLU_SOURCE_DIR;
const std::string walkthrough = source + "/content/walkthroughs/levelpoint-1.input";

struct Kind {
    const char* bankList;
    const char* panel;
    const char* label;
};
const Kind kinds[] = {{"multipleChoice", "MultipleChoicePanel", "McQuestion"},
                      {"gapFill", "GapFillPanel", "GapQuestion"},
                      {"dragAndDrop", "DragAndDropPanel", "DdQuestion"}};

struct Trace {
    std::vector<json> lines;

    std::vector<long long> opened(const std::string& panel, bool on = true) const {
        std::vector<long long> frames;
        for (const json& l : lines)
            if (l["kind"] == "active" && l.value("object", "") == panel && l["active"] == on)
                frames.push_back(l["frame"]);
        return frames;
    }
    // What `object` shows at `frame`: its last text or picture at or before it.
    std::string shown(const std::string& object, const char* kind, const char* field, long long frame) const {
        std::string last;
        for (const json& l : lines)
            if (l["frame"].get<long long>() <= frame && l["kind"] == kind && l.value("object", "") == object &&
                l[field].is_string())
                last = l[field];
        return last;
    }
};

Trace play(int level, int seed, long long frames, const std::string& screenshot = "") {
    apptest::TempFolder dir;
    fs::create_directories(dir / "data");
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  "1",
                                  "--seed",
                                  std::to_string(seed),
                                  "--set",
                                  "level=" + std::to_string(level),
                                  "--set",
                                  "levelPointIndex=1",
                                  "--input",
                                  walkthrough,
                                  "--frames",
                                  std::to_string(frames),
                                  "--trace",
                                  dir / "trace.jsonl",
                                  "--data-dir",
                                  dir / "data",
                                  "--server",
                                  "http://127.0.0.1:1"};
    if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot});
    auto r = e2e::runGame(args);
    EXPECT_EQ(r.status, 0) << r.err;
    Trace t;
    for (const std::string& l : apptest::readLines(dir / "trace.jsonl")) t.lines.push_back(json::parse(l));
    return t;
}

// The file the build renders an emoji to: its code points in hex, joined by '-'.
std::string emojiFile(const std::string& utf8) {
    std::ostringstream name;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
        unsigned cp = extra ? c & (0x3f >> extra) : c;
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        name << (i ? "-" : "") << std::hex << cp;
        i += extra + 1;
    }
    return "pictures/emoji/" + name.str() + ".png";
}

// A choice as written: a plain text, or an object with its text and picture.
std::string choiceText(const json& c) { return c.is_string() ? c.get<std::string>() : c.value("text", ""); }
std::string choicePicture(const json& c) { return c.is_string() ? c.get<std::string>() : c.value("picture", ""); }

std::vector<std::string> pictures(const json& list) {
    std::vector<std::string> out;
    for (const json& p : list) out.push_back(emojiFile(choicePicture(p)));
    return out;
}

// The walkthrough's first station is met at the same frame whatever it asks; the seed decides
// which kind it opens. The first seed that opens `panel` there, and the frame it opens at.
std::pair<int, long long> seedOpening(int level, const std::string& panel) {
    constexpr long long firstStationBy = 700;
    for (int seed = 1; seed <= 60; ++seed) {
        const Trace t = play(level, seed, firstStationBy);
        for (const Kind& k : kinds) {
            const auto on = t.opened(k.panel);
            if (on.empty()) continue;
            if (k.panel == panel) return {seed, on.front()};
            break;
        }
    }
    return {0, 0};
}

class BankPictures : public testing::TestWithParam<int> {};

TEST_P(BankPictures, EachKindShowsOneOfTheLevelsQuestionsWithItsOwnAnswersAndPictures) {
    const int level = GetParam();
    const json bank =
        json::parse(apptest::readFile(source + "/content/questions/level" + std::to_string(level) + ".json"));
    const fs::path out = BILGIYOLU_TEST_OUTPUT_DIR;
    fs::create_directories(out);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.panel);
        const auto [seed, open] = seedOpening(level, k.panel);
        ASSERT_NE(seed, 0) << "no seed of 1 to 60 opens this kind at chapter 1's first station";
        // A third of a second in: the panel is up and the walkthrough has not answered yet.
        const long long at = open + 20;
        const std::string file = (out / ("bank_level" + std::to_string(level) + "_" + k.bankList + ".png")).string();
        const Trace t = play(level, seed, at, file);
        ASSERT_EQ(t.opened(k.panel).size(), 1u);
        EXPECT_TRUE(t.opened(k.panel, false).empty()) << "closed before the picture";
        ASSERT_TRUE(engine::loadImageFile(file)) << file;

        // What the panel shows, in the bank's terms; a question's text may be written twice with
        // other pictures ("Saat kaçı gösteriyor?"), so the whole of it is compared.
        const std::string asked = t.shown(k.label, "text", "text", at);
        std::vector<std::string> shown;
        const std::string kind = k.bankList;
        if (kind == "multipleChoice") {
            for (int i = 0; i < 4; ++i) shown.push_back(t.shown("AnswerLabel" + std::to_string(i), "text", "text", at));
            shown.push_back(t.shown("McPicture", "image", "picture", at));
        } else if (kind == "gapFill") {
            for (const char* p : {"GapPieceA", "GapPieceB", "GapPieceC"})
                shown.push_back(t.shown(p, "image", "picture", at));
            std::sort(shown.begin(), shown.end());  // the right one goes on the gap's own piece
        } else {
            for (const char* p :
                 {"DdPieceA", "DdPieceB", "DdPieceC", "DdPieceAFixed", "DdPieceBFixed", "DdPieceCFixed"})
                shown.push_back(t.shown(p, "image", "picture", at));
        }
        auto written = [&](const json& q) {
            std::vector<std::string> w;
            if (kind == "multipleChoice") {
                for (const json& a : q["answers"]) w.push_back(choiceText(a));
                w.resize(4);  // below level 5 the fourth label stays empty
                if (q.contains("picture"))
                    w.push_back(emojiFile(q["picture"]));
                else
                    w.push_back(shown.back());  // no picture of its own: whatever the image holds
            } else if (kind == "gapFill") {
                w = pictures(q["pieces"]);
                std::sort(w.begin(), w.end());
            } else {
                w = pictures(q["pieces"]);
                for (const std::string& p : pictures(q["targets"])) w.push_back(p);
            }
            return w;
        };
        const auto& list = bank[k.bankList];
        const bool found = std::any_of(list.begin(), list.end(),
                                       [&](const json& q) { return q["question"] == asked && written(q) == shown; });
        std::string seen;
        for (const std::string& s : shown) seen += " [" + s + "]";
        EXPECT_TRUE(found) << "\"" << asked << "\" with" << seen << " is no " << kind << " question of level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BankPictures, testing::Values(2, 4, 6, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
