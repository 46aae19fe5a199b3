// The exam panels on the real level scene, played by the real program: a chapter walked from its
// start meets its stations, each panel freezes the player until it closes, and the answers pay
// their points with their sounds. Pictures of the panels are kept as test outputs for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

using e2e::walkthroughs;

struct Played {
    std::vector<json> lines;

    std::vector<const json*> all(const std::function<bool(const json&)>& match) const {
        std::vector<const json*> out;
        for (auto& l : lines)
            if (match(l)) out.push_back(&l);
        return out;
    }
    // Frames at which `object` was switched on (or off).
    // What `object`'s text said last at or before `frame`.
    std::string textAt(const std::string& object, long long frame) const {
        std::string said;
        for (const json* l : all([&](const json& l) {
                 return l["kind"] == "text" && l.value("object", "") == object && l["frame"] <= frame;
             }))
            said = (*l)["text"];
        return said;
    }
    // The picture `object` showed last at or before `frame`.
    std::string pictureAt(const std::string& object, long long frame) const {
        std::string shown;
        for (const json* l : all([&](const json& l) {
                 return l["kind"] == "image" && l.value("object", "") == object && l["frame"] <= frame;
             }))
            shown = (*l)["picture"];
        return shown;
    }
    std::vector<long long> switched(const std::string& object, bool on) const {
        std::vector<long long> out;
        for (const json* l : all([&](const json& l) {
                 return l["kind"] == "active" && l.value("object", "") == object && l["active"] == on;
             }))
            out.push_back((*l)["frame"]);
        return out;
    }
    int count(const std::function<bool(const json&)>& match) const { return static_cast<int>(all(match).size()); }
    int logsAt(long long frame, const std::string& text) const {
        return count([&](const json& l) { return l["frame"] == frame && l["kind"] == "log" && l["text"] == text; });
    }
    int soundsAt(long long frame, const std::string& clip, const std::string& action) const {
        return count([&](const json& l) {
            return l["frame"] == frame && l["kind"] == "sound" && l["clip"] == clip && l["action"] == action;
        });
    }
    const json* position(const std::string& object) const {
        auto p = all([&](const json& l) { return l["kind"] == "position" && l.value("object", "") == object; });
        return p.empty() ? nullptr : p.back();
    }
};

// A play in `folder`, whose data folder a later play may go on from.
Played playIn(const apptest::TempFolder& dir, const std::string& walkthrough, std::vector<std::string> extra = {},
              const std::map<std::string, std::string>& replace = {}) {
    ::mkdir((dir / "data").c_str(), 0700);
    const std::string file = walkthrough.front() == '/' ? walkthrough : walkthroughs + walkthrough;
    auto r = e2e::runGame(e2e::walkthroughCommand(file, dir.path(), extra, replace));
    EXPECT_EQ(r.status, 0) << r.err;
    Played t;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) t.lines.push_back(json::parse(l));
    return t;
}

Played play(const std::string& walkthrough, std::vector<std::string> extra = {},
            const std::map<std::string, std::string>& replace = {}) {
    apptest::TempFolder dir;
    return playIn(dir, walkthrough, std::move(extra), replace);
}

// Chapter 1 of level 1, seed 9: a gap fill, then a drag-and-drop, both answered by keyboard
// (Enter takes the first piece and drops it on the first free target).
TEST(ExamsOnTheWay, EachPanelFreezesThePlayerUntilItClosesAndPaysItsDrops) {
    Played run = play("levelpoint-1.input", {}, {{"--seed", "9"}});
    const auto gapOpen = run.switched("GapFillPanel", true), gapShut = run.switched("GapFillPanel", false);
    const auto ddOpen = run.switched("DragAndDropPanel", true), ddShut = run.switched("DragAndDropPanel", false);
    ASSERT_EQ(gapOpen.size(), 1u);
    ASSERT_EQ(gapShut.size(), 1u);
    ASSERT_EQ(ddOpen.size(), 1u);
    ASSERT_EQ(ddShut.size(), 1u);
    EXPECT_EQ(run.switched("MultipleChoicePanel", true).size(), 0u);
    for (auto [open, shut] : {std::pair{gapOpen[0], gapShut[0]}, std::pair{ddOpen[0], ddShut[0]}}) {
        SCOPED_TRACE("panel open at frame " + std::to_string(open));
        EXPECT_GE(run.logsAt(open, "character status True"), 1) << "the player is not frozen";
        EXPECT_GE(run.logsAt(shut, "character status False"), 1) << "the player is not let go";
        EXPECT_EQ(run.soundsAt(open, "exam_loop", "play"), 1);
        EXPECT_GT(shut - open, 3 * 60) << "closed before 3 seconds after the last drop";
    }
    // The gap fill: piece A is not the gap's: a cross, the failure sound, no points; the loop
    // stops at the drop and the panel closes 3 seconds later.
    const auto cross = run.switched("GapPieceACross", true);
    ASSERT_EQ(cross.size(), 1u);
    EXPECT_EQ(run.soundsAt(cross[0], "failure", "play"), 1);
    EXPECT_EQ(run.soundsAt(cross[0], "exam_loop", "stop"), 1);
    EXPECT_EQ(gapShut[0] - cross[0], 3 * 60);
    // The drag-and-drop: each piece on its own target: three ticks, three successes, 5 points
    // each; the third drop stops the loop.
    std::vector<long long> ticks;
    for (const char* p : {"DdPieceATick", "DdPieceBTick", "DdPieceCTick"}) {
        auto on = run.switched(p, true);
        ASSERT_EQ(on.size(), 1u) << p;
        EXPECT_EQ(run.soundsAt(on[0], "success", "play"), 1) << p;
        ticks.push_back(on[0]);
    }
    EXPECT_EQ(run.soundsAt(ticks[2], "exam_loop", "stop"), 1);
    EXPECT_EQ(ddShut[0] - ticks[2], 3 * 60);
    // The score label counts up through three drops of 5 between the panel's opening and closing.
    std::vector<std::string> during;
    for (const json* l : run.all([&](const json& l) {
             return l["kind"] == "text" && l.value("object", "") == "ScoreLabel" && l["frame"] >= ddOpen[0] &&
                    l["frame"] <= ddShut[0];
         }))
        during.push_back((*l)["text"]);
    ASSERT_EQ(during.size(), 3u);
    auto points = [](const std::string& label) { return std::stoi(label.substr(label.find(':') + 1)); };
    EXPECT_EQ(points(during[1]) - points(during[0]), 5);
    EXPECT_EQ(points(during[2]) - points(during[1]), 5);
}

TEST(ExamsOnTheWay, TheFrozenPlayerStandsStillWithTheRightArrowHeld) {
    // The right arrow held from the start, the jumps over chapter 1's first gaps; its gap fill
    // opens at frame 485 and is
    // answered at once by keyboard (the first piece into the gap), so it closes 3 seconds later.
    apptest::TempFolder dir;
    const std::string input = dir / "held.input";
    std::ofstream(input) << "# --scene 1 --seed 9 --set level=1 --set levelPointIndex=1\n"
                            "0.333 key right down\n2.853 key space down\n2.903 key space up\n"
                            "6.063 key space down\n6.113 key space up\n"
                            "8.5 key return down\n8.55 key return up\n8.75 key return down\n8.8 key return up\n"
                            "14 key home up\n";  // the run lasts until its last event
    const Played shut = play(input);
    ASSERT_EQ(shut.switched("GapFillPanel", true), std::vector<long long>{485});
    ASSERT_EQ(shut.switched("GapFillPanel", false).size(), 1u);
    const long long open = 485, close = shut.switched("GapFillPanel", false)[0];
    const json a = *play(input, {"--frames", std::to_string(open + 2)}).position("Player");
    const json b = *play(input, {"--frames", std::to_string(close - 1)}).position("Player");
    EXPECT_EQ(a["x"], b["x"]) << "the player walked on under the panel";
    EXPECT_EQ(a["y"], b["y"]);
    const json c = *play(input, {"--frames", std::to_string(close + 60)}).position("Player");
    EXPECT_GT(c["x"].get<double>(), b["x"].get<double>() + 3) << "the player did not walk on after the panel";
}

// Level 1, chapters 1 and 2 from a fresh start with seed 50: two multiple choices (the first
// answered right, the second wrong), a gap fill answered right and a drag-and-drop with one
// piece on its own target and two swapped, played by pointer drags, by tap-tap and by keyboard
// alone. Every way pays the same points with the same sounds, and both balloons are reached.
class ExamsLevelOne : public testing::TestWithParam<const char*> {};

TEST_P(ExamsLevelOne, EveryStationIsAnsweredPaidAndLetsThePlayerGoOn) {
    Played run = play(std::string("exams-level1-") + GetParam() + ".input");
    std::vector<std::pair<std::string, long long>> opened;
    for (const json* l : run.all([](const json& l) {
             const std::string o = l.value("object", "");
             return l["kind"] == "active" && l["active"] == true &&
                    (o == "MultipleChoicePanel" || o == "GapFillPanel" || o == "DragAndDropPanel");
         }))
        opened.emplace_back((*l)["object"], (*l)["frame"]);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].first, "MultipleChoicePanel");
    EXPECT_EQ(opened[1].first, "MultipleChoicePanel");
    EXPECT_EQ(opened[2].first, "GapFillPanel");
    EXPECT_EQ(opened[3].first, "DragAndDropPanel");
    const auto mcShut = run.switched("MultipleChoicePanel", false);
    ASSERT_EQ(mcShut.size(), 2u);
    const long long shut[] = {mcShut[0], mcShut[1], run.switched("GapFillPanel", false).at(0),
                              run.switched("DragAndDropPanel", false).at(0)};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(opened[i].first + " at frame " + std::to_string(opened[i].second));
        EXPECT_GE(run.logsAt(opened[i].second, "character status True"), 1) << "the player is not frozen";
        EXPECT_EQ(run.soundsAt(opened[i].second, "exam_loop", "play"), 1);
        EXPECT_GE(run.logsAt(shut[i], "character status False"), 1) << "the player is not let go";
        EXPECT_GT(shut[i], opened[i].second + 3 * 60);
    }
    // The question shown as the first panel opens is one of level 1's multiple choices.
    std::set<std::string> levelOne;
    const json bank =
        json::parse(apptest::readFile(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level1.json"));
    for (const json& q : bank["multipleChoice"]) levelOne.insert(q["question"].get<std::string>());
    EXPECT_EQ(run.count([&](const json& l) {
        return l["frame"] == opened[0].second && l["kind"] == "text" && l.value("object", "") == "McQuestion" &&
               levelOne.count(l["text"].get<std::string>()) > 0;
    }),
              1)
        << "the first panel asks no multiple choice of level 1 (" << levelOne.size() << " in its bank)";
    // What the score label said last at or before `frame`.
    auto scoreAt = [&](long long frame) {
        int points = -1;
        for (const json* l : run.all([&](const json& l) {
                 return l["kind"] == "text" && l.value("object", "") == "ScoreLabel" && l["frame"] <= frame;
             })) {
            const std::string t = (*l)["text"];
            points = std::stoi(t.substr(t.find(':') + 1));
        }
        return points;
    };
    // The answers: judged at the frames their sound plays, while the panel is open.
    struct Judged {
        const char* sound;
        long long from, to;
        int points;
    };
    const Judged judged[] = {{"success", opened[0].second, shut[0], 20},
                             {"failure", opened[1].second, shut[1], 0},
                             {"success", opened[2].second, shut[2], 5}};
    for (const Judged& j : judged) {
        SCOPED_TRACE(std::string(j.sound) + " from frame " + std::to_string(j.from));
        auto at = run.all([&](const json& l) {
            return l["kind"] == "sound" && l["clip"] == j.sound && l["action"] == "play" && l["frame"] > j.from &&
                   l["frame"] < j.to;
        });
        ASSERT_EQ(at.size(), 1u);
        const long long f = (*at[0])["frame"];
        EXPECT_EQ(scoreAt(f) - scoreAt(f - 1), j.points);
        EXPECT_EQ(run.soundsAt(f, "exam_loop", "stop"), 1) << "the loop goes on after the answer";
    }
    EXPECT_EQ(run.switched("GapPieceBTick", true).size(), 1u);
    // The drag-and-drop: A's tick and 5 points, then B's and C's crosses and nothing.
    const long long tick = run.switched("DdPieceATick", true).at(0);
    const long long crossB = run.switched("DdPieceBCross", true).at(0),
                    crossC = run.switched("DdPieceCCross", true).at(0);
    EXPECT_EQ(scoreAt(tick) - scoreAt(tick - 1), 5);
    EXPECT_EQ(scoreAt(crossC), scoreAt(tick));
    EXPECT_LT(tick, crossB);
    EXPECT_EQ(run.soundsAt(crossB, "failure", "play"), 1);
    EXPECT_EQ(run.soundsAt(crossC, "exam_loop", "stop"), 1) << "the third drop stops the loop";
    EXPECT_EQ(shut[3] - crossC, 3 * 60);

    EXPECT_EQ(run.count([](const json& l) {
        return l["kind"] == "active" && l.value("object", "").rfind("Heart", 0) == 0 && l["active"] == false;
    }),
              0);
    std::vector<json> points;
    for (const json* l : run.all([](const json& l) { return l["kind"] == "setting" && l["key"] == "levelPointIndex"; }))
        points.push_back((*l)["value"]);
    EXPECT_EQ(points, (std::vector<json>{1, 2, 3})) << "a balloon was missed";
}

// The level-1 bank as shipped: what the panels are checked against, by question, not by a
// question's text written here, so a new bank keeps these tests.
json levelOneBank() {
    return json::parse(apptest::readFile(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level1.json"));
}

std::string explanationOf(const json& bank, const std::string& list, const std::string& question) {
    for (const json& q : bank[list])
        if (q["question"] == question) return q.value("explanation", "");
    ADD_FAILURE() << "\"" << question << "\" is no " << list << " question of level 1";
    return "";
}

// The multiple choices of exams-level1-keyboard.input: the first answered right, the second
// wrong. A wrong answer shows the right one green with a tick beside it and "Doğrusu bu"; a right
// one its tick and "Doğru!"; both show the question's explanation and read its clip.
TEST(ExamsTeach, AMultipleChoiceShowsTheRightAnswerTheWordAndTheExplanation) {
    const Played run = play("exams-level1-keyboard.input");
    const json bank = levelOneBank();
    const auto opened = run.switched("MultipleChoicePanel", true);
    ASSERT_GE(opened.size(), 2u);
    struct Expect {
        const char* sound;
        const char* word;
    } expect[] = {{"success", "Doğru!"}, {"failure", "Doğrusu bu"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("the multiple choice opened at frame " + std::to_string(opened[i]));
        auto judged = run.all([&](const json& l) {
            return l["kind"] == "sound" && l["clip"] == expect[i].sound && l["action"] == "play" &&
                   l["frame"] > opened[i];
        });
        ASSERT_FALSE(judged.empty());
        const long long at = (*judged[0])["frame"];
        std::vector<int> ticks, crosses;
        for (int b = 0; b < 4; ++b) {
            if (run.count([&](const json& l) {
                    return l["frame"] == at && l["kind"] == "active" &&
                           l["object"] == "AnswerTick" + std::to_string(b) && l["active"] == true;
                }))
                ticks.push_back(b);
            if (run.count([&](const json& l) {
                    return l["frame"] == at && l["kind"] == "active" &&
                           l["object"] == "AnswerCross" + std::to_string(b) && l["active"] == true;
                }))
                crosses.push_back(b);
        }
        ASSERT_EQ(ticks.size(), 1u) << "the right answer is ticked";
        EXPECT_EQ(crosses.size(), i == 0 ? 0u : 1u);
        if (!crosses.empty()) {
            EXPECT_NE(crosses[0], ticks[0]);
        }
        EXPECT_EQ(run.textAt("McFeedbackWord", at), expect[i].word);
        const std::string explanation = explanationOf(bank, "multipleChoice", run.textAt("McQuestion", at));
        EXPECT_EQ(run.textAt("McExplanation", at), explanation);
        if (explanation.empty()) continue;
        auto read = run.all([&](const json& l) {
            return l["frame"] == at && l["kind"] == "sound" && l["object"] == "ExplanationVoice" &&
                   l["action"] == "play";
        });
        ASSERT_EQ(read.size(), 1u) << "the explanation is not read";
        EXPECT_TRUE(std::filesystem::exists(std::string(BILGIYOLU_BUILD_DIR) + "/assets/voices/" +
                                            (*read[0])["clip"].get<std::string>() + ".wav"));
        if (i == 0) continue;
        // As the child sees it: the right button green, the chosen one red.
        const std::string file = std::string(BILGIYOLU_TEST_OUTPUT_DIR) + "/exam_multiple_choice_wrong.png";
        std::filesystem::create_directories(BILGIYOLU_TEST_OUTPUT_DIR);
        play("exams-level1-keyboard.input", {"--frames", std::to_string(at + 10), "--screenshot", file});
        auto shot = engine::loadImageFile(file);
        ASSERT_TRUE(shot);
        auto buttonPixel = [&](int b) { return shot->pixel(1000, 260 + 104 * b); };
        const std::uint8_t* right = buttonPixel(ticks[0]);
        const std::uint8_t* chosen = buttonPixel(crosses[0]);
        EXPECT_GT(right[1], right[0] + 60) << "the right answer is not green";
        EXPECT_GT(right[1], right[2] + 60) << "the right answer is not green";
        EXPECT_GT(chosen[0], chosen[1] + 100) << "the chosen answer is not red";
    }
}

// exams-level1-pointer.input drops piece A on its own target and swaps B and C: a second after
// the last drop, B and C stand on their own targets, so the child sees where each belongs.
TEST(ExamsTeach, AWrongDragAndDropShowsEachPieceItsOwnTarget) {
    const Played run = play("exams-level1-pointer.input");
    const auto crossC = run.switched("DdPieceCCross", true);
    ASSERT_EQ(crossC.size(), 1u);
    ASSERT_EQ(run.switched("DdPieceBCross", true).size(), 1u);
    EXPECT_EQ(run.textAt("DdFeedbackWord", crossC[0]), "Doğrusu bu");
    const long long shown = crossC[0] + 61;
    const std::string file = std::string(BILGIYOLU_TEST_OUTPUT_DIR) + "/exam_drag_and_drop_shown.png";
    std::filesystem::create_directories(BILGIYOLU_TEST_OUTPUT_DIR);
    const Played then = play("exams-level1-pointer.input",
                             {"--frames", std::to_string(shown), "--screenshot", file, "--watch", "DdPieceB", "--watch",
                              "DdHolderB", "--watch", "DdPieceC", "--watch", "DdHolderC"});
    for (const char* p : {"B", "C"}) {
        SCOPED_TRACE(p);
        const json* piece = then.position(std::string("DdPiece") + p);
        const json* holder = then.position(std::string("DdHolder") + p);
        ASSERT_TRUE(piece && holder);
        EXPECT_EQ((*piece)["x"], (*holder)["x"]);
        EXPECT_EQ((*piece)["y"], (*holder)["y"]);
    }
}

// The answers of the first multiple choice a run meets, as its buttons show them.
std::pair<std::string, std::vector<std::string>> firstAnswers(const std::string& seed) {
    const Played run = play("exams-level1-keyboard.input", {"--frames", "600"}, {{"--seed", seed}});
    const auto opened = run.switched("MultipleChoicePanel", true);
    if (opened.empty()) return {};
    std::vector<std::string> labels;
    // An answer is its word and its picture: at level 1 many are pictures alone.
    for (int b = 0; b < 3; ++b)
        labels.push_back(run.textAt("AnswerLabel" + std::to_string(b), opened[0]) + "|" +
                         run.pictureAt("AnswerPicture" + std::to_string(b), opened[0]));
    return {run.textAt("McQuestion", opened[0]), labels};
}

TEST(ExamsTeach, OneSeedDealsTheSameAnswerOrderTwiceAndOtherSeedsOthers) {
    const auto once = firstAnswers("7");
    ASSERT_FALSE(once.first.empty()) << "seed 7 meets no multiple choice first";
    EXPECT_EQ(firstAnswers("7"), once);
    // Other seeds that ask the same question first deal its answers otherwise.
    std::set<std::vector<std::string>> orders{once.second};
    for (int seed = 1; seed <= 60 && orders.size() < 2; ++seed) {
        const auto other = firstAnswers(std::to_string(seed));
        if (other.first == once.first) orders.insert(other.second);
    }
    EXPECT_GE(orders.size(), 2u) << "\"" << once.first << "\" is dealt in one order only";
}

// The keyboard walkthrough answers its second multiple choice wrong; the next play of level 1 on
// that device asks it at the first multiple-choice station, before every other question.
TEST(ExamsTeach, AQuestionAnsweredWrongIsAskedFirstInTheNextPlay) {
    apptest::TempFolder dir;
    const Played first = playIn(dir, "exams-level1-keyboard.input");
    const auto opened = first.switched("MultipleChoicePanel", true);
    ASSERT_GE(opened.size(), 2u);
    const std::string missed = first.textAt("McQuestion", opened[1]);
    const std::string firstAsked = first.textAt("McQuestion", opened[0]);
    ASSERT_NE(missed, firstAsked);
    auto kept = first.all([](const json& l) { return l["kind"] == "setting" && l["key"] == "missedQuestions1"; });
    ASSERT_FALSE(kept.empty());
    std::string id;
    const json bank = levelOneBank();  // held: a loop over a part of a temporary reads freed memory
    for (const json& q : bank["multipleChoice"])
        if (q["question"] == missed) id = q["id"];
    EXPECT_EQ((*kept.back())["value"].get<std::string>().find(id), 0u) << "the missed question is not kept first";
    // Level 1 from its start again, and as a first start on the device (the scene loads itself
    // once more), so the seed deals the stations' kinds as in the first play.
    const Played next = playIn(dir, "exams-level1-keyboard.input",
                               {"--frames", "600", "--set", "levelPointIndex=1", "--set", "resetScene=0"});
    const auto again = next.switched("MultipleChoicePanel", true);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(next.textAt("McQuestion", again[0]), missed);
}

INSTANTIATE_TEST_SUITE_P(Answered, ExamsLevelOne, testing::Values("pointer", "taptap", "keyboard"),
                         [](const auto& info) { return std::string(info.param); });

// Pictures of the three panels at level 1 and of the multiple choice at level 5, kept in the
// build tree to be looked at; each is checked for the one thing that tells it from the others.
TEST(ExamPanelPictures, TheThreePanelsAtLevelOneAndTheMultipleChoiceAtLevelFive) {
    const std::filesystem::path shots = BILGIYOLU_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(shots);
    struct Shot {
        const char* file;
        const char* walkthrough;
        std::string seed, level;
        const char* panel;
        int station;  // the n-th panel of the run
    } cases[] = {
        {"exam_gap_fill_level1.png", "levelpoint-1.input", "9", "1", "GapFillPanel", 0},
        {"exam_drag_and_drop_level1.png", "levelpoint-1.input", "9", "1", "DragAndDropPanel", 0},
        {"exam_multiple_choice_level1.png", "levelpoint-1.input", "1", "1", "MultipleChoicePanel", 0},
        {"exam_multiple_choice_level5.png", "levelpoint-1.input", "1", "5", "MultipleChoicePanel", 0},
    };
    for (const Shot& s : cases) {
        SCOPED_TRACE(s.file);
        const std::map<std::string, std::string> flags{{"--seed", s.seed}, {"level", s.level}};
        const auto opened = play(s.walkthrough, {}, flags).switched(s.panel, true);
        ASSERT_GT(opened.size(), static_cast<std::size_t>(s.station)) << "the panel did not open";
        const std::string file = (shots / s.file).string();
        play(s.walkthrough,
             {"--frames", std::to_string(opened[static_cast<std::size_t>(s.station)] + 20), "--screenshot", file},
             flags);
        auto shot = engine::loadImageFile(file);
        ASSERT_TRUE(shot);
        // The frame's paper in the middle of the top row, left of the corner kept for a button.
        const std::uint8_t* paper = shot->pixel(900, 110);
        EXPECT_GT(paper[0], 220);
        EXPECT_LT(paper[2], paper[0]) << "no panel paper";
        // The fourth answer's place: a white button at level 5 (bluer than the paper), paper below.
        if (std::string(s.panel) == "MultipleChoicePanel") {
            const std::uint8_t* fourth = shot->pixel(850, 560);
            if (s.level == "5")
                EXPECT_GE(fourth[2] + 8, fourth[0]) << "no fourth answer at level 5";
            else
                EXPECT_LT(fourth[2] + 8, fourth[0]) << "a fourth answer below level 5";
        }
    }
}

}  // namespace
