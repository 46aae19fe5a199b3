// The words on the gap-fill and drag-and-drop pieces, on the real level scene played by the real
// program with the real banks: the run's seed decides what each station asks, so a few seeds are
// played until a panel shows the kind of words wanted (words to read, numbers, fractions), and
// a picture of it is kept as a test output to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

const std::string walk = "levelpoint-1.input";

std::vector<json> run(const std::map<std::string, std::string>& flags, std::vector<std::string> extra = {}) {
    apptest::TempFolder dir;
    std::filesystem::create_directories(dir / "data");
    auto r = e2e::runGame(e2e::walkthroughCommand(e2e::walkthroughs + walk, dir.path(), extra, flags));
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> lines;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) lines.push_back(json::parse(l));
    return lines;
}

// What a panel showed when it first opened in a run: its frame and the words of its captions,
// by caption ("DdPieceA", "DdPieceAFixed"); empty words for a caption the question left out.
struct Opened {
    long long frame = -1;
    std::map<std::string, std::string> words;
};

std::optional<Opened> firstOpening(const std::vector<json>& trace, const std::string& panel,
                                   const std::vector<std::string>& captions) {
    Opened o;
    for (const json& l : trace)
        if (l["kind"] == "active" && l.value("object", "") == panel && l["active"] == true) {
            o.frame = l["frame"];
            break;
        }
    if (o.frame < 0) return std::nullopt;
    for (const std::string& c : captions) o.words[c] = "";
    for (const json& l : trace) {
        if (l["kind"] != "text" || l["frame"] > o.frame + 1) continue;
        const std::string object = l.value("object", "");
        for (const std::string& c : captions)
            if (object == c + "CaptionText") o.words[c] = l["text"];
    }
    return o;
}

bool allNumbers(const std::map<std::string, std::string>& words) {
    return std::all_of(words.begin(), words.end(), [](const auto& w) {
        return !w.second.empty() && std::all_of(w.second.begin(), w.second.end(), [](unsigned char c) {
            return std::isdigit(c) || c == ' ' || c == '.' || c == '/';
        });
    });
}

bool allWords(const std::map<std::string, std::string>& words) {
    return std::all_of(words.begin(), words.end(), [](const auto& w) {
        return !w.second.empty() &&
               std::none_of(w.second.begin(), w.second.end(), [](unsigned char c) { return std::isdigit(c); });
    });
}

double luminance(const std::uint8_t* p) {
    auto channel = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

struct Shot {
    const char* file;
    const char* level;
    const char* panel;
    std::vector<std::string> captions;
    std::function<bool(const std::map<std::string, std::string>&)> wanted;
    const char* what;
};

// Each caption's words stand where the caption is, readable: a light plate with text on it whose
// darkest pixels stand out from the plate at 4.5 to 1 or more.
TEST(PieceCaptionPictures, WordsNumbersAndFractionsStandReadablyOnTheirPieces) {
    const std::filesystem::path shots = BILGIYOLU_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(shots);
    const std::vector<std::string> dd = {"DdPieceA",      "DdPieceB",      "DdPieceC",
                                         "DdPieceAFixed", "DdPieceBFixed", "DdPieceCFixed"};
    const std::vector<std::string> gap = {"GapPieceA", "GapPieceB", "GapPieceC"};
    const Shot cases[] = {
        {"captions_drag_and_drop_level3.png", "3", "DragAndDropPanel", dd, allWords, "words to read"},
        {"captions_drag_and_drop_level5.png", "5", "DragAndDropPanel", dd, allNumbers, "numbers"},
        {"captions_gap_fill_level8.png", "8", "GapFillPanel", gap, allNumbers, "numbers or fractions"},
    };
    for (const Shot& s : cases) {
        SCOPED_TRACE(s.file);
        std::optional<Opened> found;
        std::string seed;
        for (int n = 1; n <= 40 && !found; ++n) {
            seed = std::to_string(n);
            auto o = firstOpening(run({{"--seed", seed}, {"level", s.level}}), s.panel, s.captions);
            if (o && s.wanted(o->words)) found = o;
        }
        ASSERT_TRUE(found) << "no seed opened a panel with " << s.what;
        std::vector<std::string> extra{"--frames", std::to_string(found->frame + 20), "--screenshot",
                                       (shots / s.file).string()};
        for (const std::string& c : s.captions) extra.insert(extra.end(), {"--watch", c + "Caption"});
        const std::vector<json> shown = run({{"--seed", seed}, {"level", s.level}}, extra);
        auto shot = engine::loadImageFile((shots / s.file).string());
        ASSERT_TRUE(shot);
        for (const std::string& c : s.captions) {
            SCOPED_TRACE(c + " \"" + found->words[c] + "\", seed " + seed);
            const json* at = nullptr;
            for (const json& l : shown)
                if (l["kind"] == "position" && l.value("object", "") == c + "Caption") at = &l;
            ASSERT_NE(at, nullptr) << "the caption was never placed";
            // The plate's middle: its lightest pixels are the plate, its darkest the text.
            const int cx = static_cast<int>((*at)["x"].get<double>()), cy = static_cast<int>((*at)["y"].get<double>());
            double plate = 0, text = 1;
            for (int y = cy - 12; y <= cy + 12; ++y)
                for (int x = cx - 45; x <= cx + 45; ++x) {
                    const double l = luminance(shot->pixel(x, y));
                    plate = std::max(plate, l);
                    text = std::min(text, l);
                }
            EXPECT_GT(plate, 0.8) << "no light plate under the words";
            EXPECT_GE((plate + 0.05) / (text + 0.05), 4.5) << "the words do not stand out from the plate";
        }
    }
}

}  // namespace
