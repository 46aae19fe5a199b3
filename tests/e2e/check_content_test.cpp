// `bilgiyolu --check-content DIR` on banks a teacher's slip would make: each is one line naming
// the file, the question and the field, with exit status 2. The shipped banks themselves are
// checked by the build's content_check test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using Json = nlohmann::json;

// The lines that are findings, not warnings.
std::vector<std::string> findingLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    // Looking from position 0 matches a warning at the start of the line only; a finding that
    // quotes the word further on is kept. A blank line would count as a finding.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("warning: ", 0) != 0) lines.push_back(line);
    return lines;
}

// Read from disk at each call, so a test may change its copy without the next one seeing the
// change.
Json shippedBank(int level) {
    return Json::parse(apptest::readFile(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level" +
                                         std::to_string(level) + ".json"));
}

// A content folder with every shipped bank but `without`; returns the path of level 1's.
std::string writeShippedBanks(apptest::TempFolder& dir, int without = 0) {
    std::filesystem::create_directories(dir / "questions");
    // Stays empty when level 1 is the bank left out. The default of 0 leaves none out, as the
    // levels count from 1.
    std::string first;
    for (int level = 1; level <= 8; ++level)
        if (level != without) {
            std::string path =
                dir.write("questions/level" + std::to_string(level) + ".json", shippedBank(level).dump(2));
            if (level == 1) first = path;
        }
    return first;
}

// A case changes the bank through `slip` or replaces the file's text through `text`. With `text`
// given, `slip` is not called and may be null. `what` also becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct BankSlip {
    const char* what;
    std::function<void(Json&)> slip;  // made on the shipped level-1 bank
    const char* finding;              // after "<file>: "
    const char* text = nullptr;       // the file's text in place of the bank, when the slip is in the JSON
    // GoogleTest finds this by argument lookup and prints the case's name when it fails, in place
    // of the struct's raw bytes.
    friend void PrintTo(const BankSlip& c, std::ostream* os) { *os << c.what; }
};

class BankSlipTest : public ::testing::TestWithParam<BankSlip> {};

TEST_P(BankSlipTest, IsOneLineNamingFileQuestionAndField) {
    const BankSlip& c = GetParam();
    apptest::TempFolder dir;
    // The other seven banks have to be there: a missing one is a finding of its own and would
    // break the count of exactly one line. Level 1's is written over further down.
    writeShippedBanks(dir);
    std::string text = c.text ? c.text : "";
    // Also guards the call below: calling a std::function made from nullptr throws.
    if (!c.text) {
        Json bank = shippedBank(1);
        c.slip(bank);
        text = bank.dump(2);
    }
    const std::string file = dir.write("questions/level1.json", text);
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 2) << r.err;
    std::vector<std::string> lines = findingLines(r.err);
    // Fatal, unlike the status check above, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_EQ(lines[0], file + ": " + c.finding);
}

// The indexes here count from 0, while the messages count questions from 1: multipleChoice[2] is
// reported as "multipleChoice 3". Answer and piece numbers, and places such as "answers[1]", stay
// counted from 0. The expected texts quote the shipped level 1 bank, so rewording or reordering
// its questions means changing the cases that quote them. Each slip must break one rule alone,
// since the test accepts a single finding.
const BankSlip slips[] = {
    {"right_beyond_the_answers", [](Json& b) { b["multipleChoice"][2]["right"] = 5; },
     "multipleChoice 3 (\"Bu yaprak ne renktir?\"), field \"right\": expected an answer number from 0 to 2, found 5"},
    {"right_as_text", [](Json& b) { b["gapFill"][0]["right"] = "0"; },
     "gapFill 1 (\"Güneş ____ renktedir.\"), field \"right\": expected a piece number from 0 to 2, found a text"},
    {"an_answer_short", [](Json& b) { b["multipleChoice"][0]["answers"].erase(2); },
     "multipleChoice 1 (\"Bu elma ne renktir?\"), field \"answers\": expected 3 answers, found 2"},
    {"a_fourth_answer_below_level_5", [](Json& b) { b["multipleChoice"][1]["answers"].push_back("Mor"); },
     "multipleChoice 2 (\"Muz ne renktir?\"), field \"answers\": expected 3 answers, found 4"},
    {"an_answer_twice", [](Json& b) { b["multipleChoice"][0]["answers"][1] = b["multipleChoice"][0]["answers"][0]; },
     "multipleChoice 1 (\"Bu elma ne renktir?\"), field \"answers[1]\": \"Kırmızı\" is written twice; a child could "
     "not "
     "tell them apart"},
    {"level_beyond_8", [](Json& b) { b["level"] = 9; }, "field \"level\": expected a level from 1 to 8, found 9"},
    {"level_of_another_file", [](Json& b) { b["level"] = 2; }, "field \"level\": the bank of level 1 says level 2"},
    {"two_pieces", [](Json& b) { b["gapFill"][1]["pieces"].erase(0); },
     "gapFill 2 (\"Çimen ____ renktedir.\"), field \"pieces\": expected 3 pictures, found 2"},
    {"four_targets", [](Json& b) { b["dragAndDrop"][0]["targets"].push_back("🟢"); },
     "dragAndDrop 1 (\"Her meyveyi kendi rengine taşı.\"), field \"targets\": expected 3 pictures, found 4"},
    {"a_question_twice", [](Json& b) { b["gapFill"][4] = b["gapFill"][0]; },
     "gapFill 5 (\"Güneş ____ renktedir.\"), field \"question\": the same question as gapFill 1 (\"Güneş ____ "
     "renktedir.\")"},
    {"the_same_question_in_another_order",
     [](Json& b) {
         // Question 5 becomes question 1 with its pairs in another order. Pieces and targets are
         // moved together, so the grapes still stand with purple, the apple with red and the
         // banana with yellow: the same question to a child, though the lists differ. Overwriting
         // a question instead of adding one keeps the bank's size.
         b["dragAndDrop"][4] = b["dragAndDrop"][0];
         b["dragAndDrop"][4]["pieces"] = Json::array({"🍇", "🍎", "🍌"});
         b["dragAndDrop"][4]["targets"] = Json::array({"🟣", "🔴", "🟡"});
     },
     "dragAndDrop 5 (\"Her meyveyi kendi rengine taşı.\"), field \"question\": the same question as dragAndDrop 1 "
     "(\"Her meyveyi kendi rengine taşı.\")"},
    {"an_emoji_the_font_lacks", [](Json& b) { b["multipleChoice"][0]["picture"] = "\U0001D11E"; },
     "multipleChoice 1 (\"Bu elma ne renktir?\"), field \"picture\": \"\U0001D11E\" is not an emoji the font can draw "
     "(it "
     "has no U+1D11E)"},
    {"a_picture_never_drawn", [](Json& b) { b["dragAndDrop"][2]["pieces"][0] = "level/unicorn"; },
     "dragAndDrop 3 (\"Aynı renkleri eşleştir.\"), field \"pieces[0]\": no picture named \"level/unicorn\" "
     "(level/unicorn.png is not among the assets)"},
    {"a_path_for_a_name", [](Json& b) { b["gapFill"][2]["pieces"][1] = "../secret"; },
     "gapFill 3 (\"Deniz ____ renktedir.\"), field \"pieces[1]\": \"../secret\" is neither an emoji nor a picture's "
     "name (letters, digits, _ and /, like level/heart)"},
    {"a_field_the_question_lacks", [](Json& b) { b["multipleChoice"][3]["rule"] = "toplam 10"; },
     "multipleChoice 4 (\"Portakal ne renktir?\"), field \"rule\": not a field of this question (it has id, question, "
     "answers, right, picture, grade, subject, skill, explanation, hint)"},
    {"an_empty_question", [](Json& b) { b["multipleChoice"][4]["question"] = " "; },
     "multipleChoice 5 (\" \"), field \"question\": empty"},
    {"a_question_too_few",
     [](Json& b) {
         // Keeps the first five of each kind: 3 x 5 = 15, one short of the 16 stations. Since no
         // kind is emptied, the finding about a kind left out does not join in. Each list must
         // hold at least five questions for begin() + 5 to be valid.
         for (const char* kind : {"multipleChoice", "gapFill", "dragAndDrop"}) {
             Json& list = b[kind];
             list.erase(list.begin() + 5, list.end());
         }
     },
     "level 1 holds 15 questions; the level scene has 16 exam stations, each asking one, so it needs at least 16"},
    {"a_gap_off_the_screen",
     [](Json& b) {
         // One coordinate out of range is enough: 1500 lies beyond the width of 1280, while 200 is
         // well within the height of 720.
         b["gapFill"][3]["gap"] = Json::array({1500, 200});
     },
     "gapFill 4 (\"Top, ____ gibi yuvarlaktır.\"), field \"gap\": expected [x, y] in pixels of the 1280x720 screen, "
     "found [1500, 200]"},
    {"every_right_answer_on_one_button",
     [](Json& b) {
         // The right answer's text moves to the first place before "right" is set to 0, so each
         // question is still answered correctly and the balance is the sole slip. The old "right"
         // has to be read before it is overwritten. A question already at 0 swaps with itself.
         for (Json& q : b["multipleChoice"]) {
             std::swap(q["answers"][0], q["answers"][q["right"].get<int>()]);
             q["right"] = 0;
         }
     },
     "field \"multipleChoice\": every right answer is on button 1 (\"right\": 0); put some on other buttons, or a "
     "child who always taps it scores every time"},
    {"a_kind_left_out",
     [](Json& b) {
         // Adds one dragAndDrop question for each gapFill question about to go, so the bank's
         // total stays the same and no finding about too few questions comes along. The number put
         // after the text, as in "... taşı. 0", keeps the additions from being reported as the
         // same question twice.
         for (std::size_t i = 0; i < b["gapFill"].size(); ++i) {
             // A copy, not a reference: it is reworded without touching the original, and
             // push_back may move the list's elements.
             Json q = b["dragAndDrop"][i];
             q["question"] = q["question"].get<std::string>() + " " + std::to_string(i);
             b["dragAndDrop"].push_back(q);
         }
         // Comes after the loop, which takes its length from this list.
         b.erase("gapFill");
     },
     "field \"gapFill\": no questions of this kind; every level asks all three kinds"},
    {"a_key_twice", nullptr, "duplicate key \"level\" in the top level", R"({"level": 1, "level": 1})"},
    {"bad_json", nullptr,
     "bad JSON at line 2, column 1: syntax error while parsing object key - unexpected '}'; expected string literal",
     "{\"level\": 1,\n}"},
    {"not_a_bank", nullptr,
     "expected a bank (a JSON object with level, multipleChoice, gapFill, dragAndDrop), found a list", "[]"},
};

// ValuesIn copies the table, and each test is named after its case's `what`, so a single slip can
// be run through a filter.
INSTANTIATE_TEST_SUITE_P(Banks, BankSlipTest, ::testing::ValuesIn(slips),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CheckContent, ALevelWithoutItsBankIsAFinding) {
    apptest::TempFolder dir;
    writeShippedBanks(dir, 3);
    // The folder is given with a slash at its end, while the path expected below has a single
    // slash before "questions": the tool must not double it.
    auto r = runGame({"--check-content", dir.path() + "/"});
    EXPECT_EQ(r.status, 2) << r.err;
    // The whole list is compared, so the seven banks that are present must raise nothing.
    EXPECT_EQ(findingLines(r.err),
              std::vector<std::string>{dir.path() + "/questions/level3.json: missing; level 3 would "
                                                    "have no questions, so its exam stations would ask nothing"});
}

// The balance a teacher reads: the kinds, the right answer's button counted from 1 as the child
// sees it, and each picture once; only with --report.
TEST(CheckContent, ReportsEachLevelsBalance) {
    apptest::TempFolder dir;
    writeShippedBanks(dir);
    // Level 2 gets a bank small enough to work out its row by hand; the other levels keep the
    // shipped ones.
    dir.write("questions/level2.json", R"({"level": 2,
      "multipleChoice": [{"question": "a?", "picture": "🍎", "answers": ["x", "y", "z"], "right": 2},
                         {"question": "b?", "answers": ["x", "y", "z"], "right": 0}],
      "gapFill": [{"question": "c ____", "pieces": ["🔴", "🍎", "🔵"], "right": 1}],
      "dragAndDrop": [{"question": "d", "pieces": ["🔵", "🟢", "level/heart"], "targets": ["🟦", "🟩", "🔴"]}]})");
    auto r = runGame({"--check-content", "--report", dir.path()});
    EXPECT_EQ(r.status, 2) << r.err;  // level 2 holds 4 questions, not 16
    std::vector<std::string> rows;
    std::istringstream out(r.out);
    // Keeps the table's rows and drops its heading, which starts with "| level". Rows follow the
    // levels from 1, so rows[1] is level 2 and rows[4] is level 5.
    for (std::string line; std::getline(out, line);)
        if (line.rfind("| ", 0) == 0 && line.rfind("| level", 0) != 0) rows.push_back(line);
    ASSERT_EQ(rows.size(), 8u) << r.out;
    // Level 2 has 2 multipleChoice, 1 gapFill and 1 dragAndDrop. "right" 2 and 0 read as buttons 3
    // and 1 in question order, then as a tally: button 1 once, button 2 never, button 3 once. Ten
    // pictures are written in the bank, but 🍎, 🔵 and 🔴 each come twice, which leaves 7, listed in
    // the order they first appear.
    EXPECT_EQ(rows[1], "| 2 | 2 | 1 | 1 | 3 1 (1: 1 2: 0 3: 1) | 7: 🍎 🔴 🔵 🟢 level/heart 🟦 🟩 |");
    EXPECT_EQ(rows[4].rfind("| 5 | ", 0), 0u) << rows[4];
    EXPECT_NE(rows[4].find(" 4: "), std::string::npos) << "four buttons from level 5 on: " << rows[4];

    // The same folder without --report: the findings may stay, but the table must be gone.
    auto plain = runGame({"--check-content", dir.path()});
    EXPECT_EQ(plain.out.find("| level"), std::string::npos) << plain.out;
}

// The stations are those the exams hand questions to in the level scene as the game loads it,
// wherever they are: in a map (its class under either key Tiled has used) or in the scene file.
TEST(CheckContent, CountsTheLevelScenesStationsInItsMaps) {
    apptest::TempFolder dir;
    for (const char* sub : {"scenes", "chapters"}) std::filesystem::create_directories(dir / sub);
    // Both the scene and the map below make their stations from the examStation prefab, so the
    // folder needs the prefabs too.
    std::filesystem::copy(std::string(BILGIYOLU_SOURCE_DIR) + "/content/prefabs", dir / "prefabs",
                          std::filesystem::copy_options::recursive);
    writeShippedBanks(dir);
    // The exams hand questions to three ids: "one" and "two" come from the chapter's map and
    // "extra" from an object in the scene file itself. Missing any of these sources would give
    // fewer than 3 stations.
    dir.write("scenes/level.json", R"({"objects": [
      {"name": "Maps"},
      {"name": "Chapter1", "parent": "Maps", "map": "chapters/chapter1.tmj"},
      {"name": "Extra", "id": "extra", "prefab": "prefabs/examStation.json"},
      {"name": "Exams", "components": [{"type": "ExamsHandler", "questionsTableList": ["one", "two", "extra"]}]}]})");
    // Object 1 carries its class under "class" and object 2 under "type". Both sit in an object
    // layer inside a group layer, so they are found only if nested layers are read as well.
    dir.write("chapters/chapter1.tmj", R"({"type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 4, "height": 2, "tilewidth": 72, "tileheight": 72, "layers": [
      {"type": "group", "name": "g", "layers": [{"type": "objectgroup", "name": "o", "objects": [
        {"id": 1, "class": "examStation", "point": true, "x": 72, "y": 72,
         "properties": [{"name": "id", "type": "string", "value": "one"}]},
        {"id": 2, "type": "examStation", "point": true, "x": 144, "y": 72,
         "properties": [{"name": "id", "type": "string", "value": "two"}]}]}]}]})");
    // Two questions for three stations: one station would ask nothing.
    dir.write("questions/level1.json", R"({"level": 1,
      "multipleChoice": [{"question": "a?", "answers": ["x", "y", "z"], "right": 2},
                         {"question": "b?", "answers": ["x", "y", "z"], "right": 0}],
      "gapFill": [], "dragAndDrop": []})");
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> lines = findingLines(r.err);
    const std::string stations = "level 1 holds 2 questions; the level scene has 3 exam stations";
    // Searches inside the lines, as more may stand before and after the part compared. The count
    // of 1 also means that no other level's finding says the same.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(stations) != std::string::npos; }),
              1)
        << r.err;
    // Level 1 gives all three: 2 questions for 3 stations, an empty gapFill and an empty
    // dragAndDrop. An empty list counts as a kind left out, just like an absent one. Its two right
    // answers are on different buttons, so the finding about one button does not add a fourth.
    EXPECT_EQ(lines.size(), 3u) << "the stations and the two kinds left out: " << r.err;
}

// The whole shipped content in a folder of its own, one chapter map changed by `change`; returns
// that map's path.
std::string writeShippedContent(apptest::TempFolder& dir, int chapter, const std::function<void(Json&)>& change) {
    // Copies each folder whole, since the scene, the maps, the prefabs and the banks refer to one
    // another and a gap would raise findings of its own.
    for (const char* sub : {"questions", "scenes", "chapters", "prefabs"})
        std::filesystem::copy(std::string(BILGIYOLU_SOURCE_DIR) + "/content/" + sub, dir / sub,
                              std::filesystem::copy_options::recursive);
    const std::string map = dir / ("chapters/chapter" + std::to_string(chapter) + ".tmj");
    Json m = Json::parse(apptest::readFile(map));
    // `change` is called once for each layer that has objects, so it must cope with a layer that
    // lacks what it looks for. Layers nested in a group are not visited. The map edited is the
    // copy; the shipped one is left alone.
    for (Json& layer : m["layers"])
        if (layer.contains("objects")) change(layer["objects"]);
    dir.write("chapters/chapter" + std::to_string(chapter) + ".tmj", m.dump(1));
    return map;
}

TEST(CheckContent, TheShippedContentCopiedElsewhereHasNoFinding) {
    apptest::TempFolder dir;
    // The change does nothing, but chapter 1's map is still parsed and written anew, which shows
    // that the rewriting alone raises no finding in the tests that do change a map.
    writeShippedContent(dir, 1, [](Json&) {});
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    // The comma and space before the 0 matter: without them "10 findings" would match as well.
    EXPECT_NE(r.out.find(", 0 findings"), std::string::npos) << r.out;
}

// The chapters are loaded as the level scene loads them: a map the game would refuse, and a
// chapter a child could never finish, are findings naming the map.
TEST(CheckContent, AChapterTheLevelWouldRefuseOrNeverFinishIsAFinding) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::string finding;  // after "<map>: " or, for a map the loader refuses, the line's end
    };
    const Case cases[] = {
        {"without_its_balloon",
         [](Json& objects) {
             // erase() returns the iterator after the removed object, so the loop steps on by
             // itself only when it keeps one. An object without a "type" reads as "" and is kept.
             for (auto o = objects.begin(); o != objects.end();)
                 o = o->value("type", "") == "levelEnd" ? objects.erase(o) : o + 1;
         },
         "chapter \"Chapter3\" (level point 3) has no balloon (a shown object of class \"levelEnd\"), so a "
         "child could never finish it"},
        {"its_balloon_hidden",
         [](Json& objects) {
             // The balloon stays in the map but is not shown, which must give the same finding as
             // having none.
             for (Json& o : objects)
                 if (o.value("type", "") == "levelEnd") o["visible"] = false;
         },
         "chapter \"Chapter3\" (level point 3) has no balloon (a shown object of class \"levelEnd\"), so a "
         "child could never finish it"},
        // What a map editor that knows neither key leaves behind.
        {"classes_lost",
         [](Json& objects) {
             // All objects lose their class, yet one line is expected, naming object 1, and not a
             // line for each object.
             for (Json& o : objects) o["type"] = "";
         },
         "object 1 (class \"\"): has no class: the class names the prefab it is made from (\"enemy\" for "
         "prefabs/enemy.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that one case's change does not carry over into the next.
        apptest::TempFolder dir;
        const std::string map = writeShippedContent(dir, 3, c.change);
        auto r = runGame({"--check-content", dir.path()});
        EXPECT_EQ(r.status, 2) << r.err;
        std::vector<std::string> lines = findingLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        // The finding takes one of two forms. When the map loads but the chapter cannot be
        // finished, the line starts with the map's path. When the map is refused, it starts with
        // the level scene and the object that loads the map, and the map's path comes later in the
        // line. Both end in the case's text.
        const bool refused = lines[0].rfind(map + ": ", 0) != 0;
        if (refused) {
            EXPECT_EQ(lines[0].rfind(dir.path() + "/scenes/level.json: object \"Chapter3\"", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find("map " + map + ": "), std::string::npos) << lines[0];
        }
        // Compares the end of the line. The min keeps the unsigned subtraction from wrapping when
        // the line is shorter than the finding: with 40 characters against 90, substr(0) compares
        // the whole line and the test fails plainly, where 40 - 90 would make substr throw.
        EXPECT_EQ(lines[0].substr(lines[0].size() - std::min(lines[0].size(), c.finding.size())), c.finding);
    }
}

TEST(CheckContent, ANonFolderIsABadArgument) {
    auto r = runGame({"--check-content", "/nonexistent/content"});
    // Findings end with status 2 as well, so the message checked next is what tells a bad argument
    // from a bad bank.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("/nonexistent/content is not a folder"), std::string::npos) << r.err;
}

}  // namespace
