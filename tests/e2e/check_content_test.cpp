// `bilgiyolu --check-content DIR` on banks a teacher's slip would make: each is one line naming
// the file, the question and the field, with exit status 2. The banks are the test's own (a level
// 1 bank written out in fixtures/, every kind filled up to the stations' 16, and the other levels
// made alike), so a slip shows alone whatever the shipped banks hold; the shipped banks
// themselves are checked by the build's content_check test and by the last test here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using Json = nlohmann::json;

constexpr int stations = 16;  // of the shipped level scene, which a folder without one is held to

// The lines that are findings, not warnings.
std::vector<std::string> findingLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("warning: ", 0) != 0) lines.push_back(line);
    return lines;
}

std::vector<std::string> warningLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("warning: ", 0) == 0) lines.push_back(line);
    return lines;
}

// Questions that pass every check, to fill each kind of a bank up to the stations.
Json filler(const std::string& kind, int level, int n) {
    const int grade = (level + 1) / 2;
    const std::string id = "l" + std::to_string(level) + "-ek-" + kind.substr(0, 2) + "-" + std::to_string(n);
    Json q = {
        {"id", id}, {"grade", grade}, {"subject", "Matematik"}, {"skill", "sayma"}, {"explanation", "Say ve bul."}};
    const std::string tail = " " + std::to_string(n) + ", seviye " + std::to_string(level);
    if (kind == "multipleChoice") {
        Json answers = {"Bir", "İki", "Üç"};
        if (level >= 5) answers.push_back("Dört");
        q["question"] = "Ek soru" + tail + "?";
        q["answers"] = answers;
        q["right"] = n % static_cast<int>(answers.size());
    } else if (kind == "gapFill") {
        q["question"] = "Ek soru" + tail + ": ____ seç.";
        q["pieces"] = {"🔴", "🔵", "🟢"};
        q["right"] = n % 3;
    } else {
        q["question"] = "Ek eşleştirme" + tail + ".";
        q["pieces"] = {"🍎", "🍌", "🍇"};
        q["targets"] = {"🔴", "🟡", "🟣"};
    }
    return q;
}

// `bank` with every kind filled up to the stations.
Json filled(Json bank, int level) {
    for (const char* kind : {"multipleChoice", "gapFill", "dragAndDrop"})
        for (int n = static_cast<int>(bank[kind].size()) + 1; n <= stations; ++n)
            bank[kind].push_back(filler(kind, level, n));
    return bank;
}

// Level 1's bank: the fixture's questions first, as the table's rows name them.
Json levelOne() {
    return filled(
        Json::parse(apptest::readFile(std::string(BILGIYOLU_SOURCE_DIR) + "/tests/e2e/fixtures/bank_level1.json")), 1);
}

Json levelBank(int level) {
    if (level == 1) return levelOne();
    return filled(Json{{"level", level},
                       {"multipleChoice", Json::array()},
                       {"gapFill", Json::array()},
                       {"dragAndDrop", Json::array()}},
                  level);
}

// A content folder with a good bank for every level but `without`; returns the path of level 1's.
std::string writeBanks(apptest::TempFolder& dir, int without = 0) {
    std::filesystem::create_directories(dir / "questions");
    std::string first;
    for (int level = 1; level <= 8; ++level)
        if (level != without) {
            std::string path = dir.write("questions/level" + std::to_string(level) + ".json", levelBank(level).dump(2));
            if (level == 1) first = path;
        }
    return first;
}

TEST(CheckContent, TheTestsOwnBanksHaveNoFindingAndNoWarning) {
    apptest::TempFolder dir;
    writeBanks(dir);
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

struct BankSlip {
    const char* what;
    std::function<void(Json&)> slip;  // made on the test's level-1 bank
    const char* finding;              // after "<file>: "; "{file}" in it stands for the file too
    const char* text = nullptr;       // the file's text in place of the bank, when the slip is in the JSON
    friend void PrintTo(const BankSlip& c, std::ostream* os) { *os << c.what; }
};

class BankSlipTest : public ::testing::TestWithParam<BankSlip> {};

TEST_P(BankSlipTest, IsOneLineNamingFileQuestionAndField) {
    const BankSlip& c = GetParam();
    apptest::TempFolder dir;
    writeBanks(dir);
    std::string text = c.text ? c.text : "";
    if (!c.text) {
        Json bank = levelOne();
        c.slip(bank);
        text = bank.dump(2);
    }
    const std::string file = dir.write("questions/level1.json", text);
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 2) << r.err;
    std::vector<std::string> lines = findingLines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    std::string finding = c.finding;
    if (auto at = finding.find("{file}"); at != std::string::npos) finding.replace(at, 6, file);
    EXPECT_EQ(lines[0], file + ": " + finding);
}

const BankSlip slips[] = {
    {"right_beyond_the_answers", [](Json& b) { b["multipleChoice"][2]["right"] = 5; },
     "multipleChoice 3 (\"Bu hangi şekil?\"), field \"right\": expected an answer number from 0 to 2, found 5"},
    {"right_as_text", [](Json& b) { b["gapFill"][0]["right"] = "0"; },
     "gapFill 1 (\"Güneş ____ renktedir.\"), field \"right\": expected a piece number from 0 to 2, found a text"},
    {"an_answer_short", [](Json& b) { b["multipleChoice"][0]["answers"].erase(2); },
     "multipleChoice 1 (\"Elma ne renktir?\"), field \"answers\": expected 3 answers, found 2"},
    {"a_fourth_answer_below_level_5", [](Json& b) { b["multipleChoice"][1]["answers"].push_back("Mor"); },
     "multipleChoice 2 (\"Muz ne renktir?\"), field \"answers\": expected 3 answers, found 4"},
    {"an_answer_twice", [](Json& b) { b["multipleChoice"][0]["answers"][1] = "Kırmızı"; },
     "multipleChoice 1 (\"Elma ne renktir?\"), field \"answers[1]\": \"Kırmızı\" is written twice; a child could not "
     "tell them apart"},
    {"level_beyond_8", [](Json& b) { b["level"] = 9; }, "field \"level\": expected a level from 1 to 8, found 9"},
    {"level_of_another_file", [](Json& b) { b["level"] = 2; }, "field \"level\": the bank of level 1 says level 2"},
    {"two_pieces", [](Json& b) { b["gapFill"][1]["pieces"].erase(0); },
     "gapFill 2 (\"Çimen ____ renktedir.\"), field \"pieces\": expected 3 pictures, found 2"},
    {"four_targets", [](Json& b) { b["dragAndDrop"][0]["targets"].push_back("🟢"); },
     "dragAndDrop 1 (\"Her meyveyi kendi rengine taşı.\"), field \"targets\": expected 3 pictures, found 4"},
    {"a_question_twice",
     [](Json& b) {
         b["gapFill"][4] = b["gapFill"][0];
         b["gapFill"][4]["id"] = "l1-gf-kopya";
     },
     "gapFill 5 (\"Güneş ____ renktedir.\"), field \"question\": the same question as gapFill 1 (\"Güneş ____ "
     "renktedir.\")"},
    {"the_same_question_in_another_order",
     [](Json& b) {
         b["dragAndDrop"][4] = b["dragAndDrop"][0];
         b["dragAndDrop"][4]["id"] = "l1-dd-kopya";
         b["dragAndDrop"][4]["pieces"] = Json::array({"🍇", "🍎", "🍌"});
         b["dragAndDrop"][4]["targets"] = Json::array({"🟣", "🔴", "🟡"});
     },
     "dragAndDrop 5 (\"Her meyveyi kendi rengine taşı.\"), field \"question\": the same question as dragAndDrop 1 "
     "(\"Her meyveyi kendi rengine taşı.\")"},
    {"an_emoji_the_font_lacks", [](Json& b) { b["multipleChoice"][0]["picture"] = "\U0001D11E"; },
     "multipleChoice 1 (\"Elma ne renktir?\"), field \"picture\": \"\U0001D11E\" is not an emoji the font can draw (it "
     "has no U+1D11E)"},
    {"a_picture_never_drawn", [](Json& b) { b["dragAndDrop"][2]["pieces"][0] = "level/unicorn"; },
     "dragAndDrop 3 (\"Her hayvanı kendi rengine taşı.\"), field \"pieces[0]\": no picture named \"level/unicorn\" "
     "(level/unicorn.png is not among the assets)"},
    {"a_path_for_a_name", [](Json& b) { b["gapFill"][2]["pieces"][1] = "../secret"; },
     "gapFill 3 (\"Deniz ____ renktedir.\"), field \"pieces[1]\": \"../secret\" is neither an emoji nor a picture's "
     "name (letters, digits, _ and /, like level/heart)"},
    {"a_field_the_question_lacks", [](Json& b) { b["multipleChoice"][3]["ipucu"] = "köşeler"; },
     "multipleChoice 4 (\"Bu hangi şekil?\"), field \"ipucu\": not a field of this question (it has id, question, "
     "answers, right, picture, grade, subject, skill, explanation, hint)"},
    {"an_empty_question", [](Json& b) { b["multipleChoice"][4]["question"] = " "; },
     "multipleChoice 5 (\" \"), field \"question\": empty"},
    {"a_gap_off_the_screen",
     [](Json& b) {
         b["gapFill"][3]["gap"] = Json::array({1500, 200});
     },
     "gapFill 4 (\"Top, ____ gibi yuvarlaktır.\"), field \"gap\": expected [x, y] in pixels of the 1280x720 screen, "
     "found [1500, 200]"},
    {"every_right_answer_on_one_button",
     [](Json& b) {
         for (Json& q : b["multipleChoice"]) {
             std::swap(q["answers"][0], q["answers"][q["right"].get<int>()]);
             q["right"] = 0;
         }
     },
     "field \"multipleChoice\": every right answer is on button 1 (\"right\": 0); put some on other buttons, or a "
     "child who always taps it scores every time"},
    // Each station draws its kind at random: every kind needs a question for each of them.
    {"a_question_too_few_of_a_kind", [](Json& b) { b["dragAndDrop"].erase(4); },
     "field \"dragAndDrop\": level 1 holds 15 questions of this kind; the level scene has 16 exam stations and each "
     "may draw any kind, so every kind needs at least 16"},
    {"a_kind_left_out", [](Json& b) { b.erase("gapFill"); },
     "field \"gapFill\": level 1 holds 0 questions of this kind; the level scene has 16 exam stations and each may "
     "draw any kind, so every kind needs at least 16"},
    // The tags every question of the game's banks carries.
    {"an_id_left_out", [](Json& b) { b["multipleChoice"][0].erase("id"); },
     "multipleChoice 1 (\"Elma ne renktir?\"), field \"id\": missing (every question of the game's banks carries "
     "it)"},
    {"an_id_not_of_the_form", [](Json& b) { b["gapFill"][1]["id"] = "L1_Çimen"; },
     "gapFill 2 (\"Çimen ____ renktedir.\"), field \"id\": \"L1_Çimen\" is not an id: lower-case letters a to z, "
     "digits and single '-' between them, like \"l3-carpma-04\""},
    {"an_id_twice", [](Json& b) { b["gapFill"][0]["id"] = "l1-mc-01"; },
     "gapFill 1 (\"Güneş ____ renktedir.\"), field \"id\": \"l1-mc-01\" is the id of {file}: multipleChoice 1 "
     "(\"Elma ne renktir?\") too; each question keeps an id of its own, never shared or used again"},
    {"a_grade_left_out", [](Json& b) { b["dragAndDrop"][1].erase("grade"); },
     "dragAndDrop 2 (\"Aynı şekilleri eşleştir.\"), field \"grade\": missing (every question of the game's banks "
     "carries it)"},
    {"a_subject_left_out", [](Json& b) { b["multipleChoice"][2].erase("subject"); },
     "multipleChoice 3 (\"Bu hangi şekil?\"), field \"subject\": missing (every question of the game's banks "
     "carries it)"},
    {"a_skill_left_out", [](Json& b) { b["gapFill"][2].erase("skill"); },
     "gapFill 3 (\"Deniz ____ renktedir.\"), field \"skill\": missing (every question of the game's banks carries "
     "it)"},
    {"a_grade_beyond_the_levels", [](Json& b) { b["multipleChoice"][1]["grade"] = 2; },
     "multipleChoice 2 (\"Muz ne renktir?\"), field \"grade\": level 1 is written for grade 1, found 2"},
    {"a_gap_fill_without_its_gap", [](Json& b) { b["gapFill"][0]["question"] = "Güneş ne renktedir?"; },
     "gapFill 1 (\"Güneş ne renktedir?\"), field \"question\": has no gap: mark where the piece goes with ____"},
    {"two_pieces_with_one_picture",
     [](Json& b) {
         b["dragAndDrop"][0]["pieces"][1] = {{"picture", "🍎"}, {"text", "Muz"}};
     },
     "dragAndDrop 1 (\"Her meyveyi kendi rengine taşı.\"), field \"pieces[1]\": has the picture of pieces[0] "
     "(\"🍎\"); a child tells them apart by their pictures"},
    {"two_targets_with_one_picture",
     [](Json& b) {
         b["dragAndDrop"][3]["targets"][2] = {{"picture", "🟢"}, {"text", "sarı"}};
     },
     "dragAndDrop 4 (\"Her sebzeyi ve meyveyi kendi rengine taş…\"), field \"targets[2]\": has the picture of "
     "targets[1] (\"🟢\"); a child tells them apart by their pictures"},
    // The number rule of dragAndDrop 6, "fark 1": 2 on 1, 5 on 4, 8 on 9.
    {"a_rule_unknown", [](Json& b) { b["dragAndDrop"][5]["rule"] = "bölüm 2"; },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"rule\": \"bölüm 2\" is not a rule the "
     "checker knows (fark N: the two differ by N, toplam N: the two add up to N, fazla N: the target is N more, "
     "eksik N: the target is N less, çarpım N: the two multiply to N, kat N: the target is N times the piece)"},
    {"a_rule_without_its_number", [](Json& b) { b["dragAndDrop"][5]["rule"] = "fark"; },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"rule\": \"fark\" is not a rule: write its "
     "word and a whole number, like \"fark 2\""},
    {"a_piece_fitting_two_targets",
     [](Json& b) {
         b["dragAndDrop"][5]["pieces"][2] = "7️⃣";
         b["dragAndDrop"][5]["targets"][2] = "6️⃣";
     },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"pieces[1]\": under \"fark 1\" 5 fits more "
     "than one target (4, 6)"},
    {"a_piece_fitting_no_target", [](Json& b) { b["dragAndDrop"][5]["targets"][0] = "🔟"; },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"pieces[0]\": under \"fark 1\" 2 fits no "
     "target"},
    {"a_piece_fitting_another_target", [](Json& b) { b["dragAndDrop"][5]["pieces"][2] = "3️⃣"; },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"pieces[2]\": under \"fark 1\" 3 fits "
     "target 4, not its own target 9"},
    {"a_rule_on_a_piece_without_a_number", [](Json& b) { b["dragAndDrop"][5]["pieces"][0] = "🍌"; },
     "dragAndDrop 6 (\"Bir fazlasını ya da bir eksiğini bul.\"), field \"pieces[0]\": shows no number, so the rule "
     "\"fark 1\" cannot judge it (write the number as its text or say, or as a keycap emoji)"},
    {"a_colour_word_beyond_the_swatches",
     [](Json& b) {
         b["multipleChoice"][4]["answers"][0] = {{"colour", "lacivert"}};
     },
     "multipleChoice 5 (\"Yaprak ne renktir?\"), field \"answers[0].colour\": \"lacivert\" is not a colour word "
     "(kırmızı, turuncu, sarı, yeşil, mavi, mor, pembe, kahverengi, siyah, beyaz, gri)"},
    {"a_key_twice", nullptr, "duplicate key \"level\" in the top level", R"({"level": 1, "level": 1})"},
    {"bad_json", nullptr,
     "bad JSON at line 2, column 1: syntax error while parsing object key - unexpected '}'; expected string literal",
     "{\"level\": 1,\n}"},
    {"not_a_bank", nullptr,
     "expected a bank (a JSON object with level, multipleChoice, gapFill, dragAndDrop), found a list", "[]"},
};

INSTANTIATE_TEST_SUITE_P(Banks, BankSlipTest, ::testing::ValuesIn(slips),
                         [](const auto& info) { return std::string(info.param.what); });

// What a teacher should look at, though the bank may ship: a warning line each, exit status 0.
TEST(CheckContent, AWarningNamesTheQuestionAndLetsTheBankPass) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* warning;  // after "warning: <file>: "
    };
    const Case cases[] = {
        {"no_explanation", [](Json& b) { b["gapFill"][1].erase("explanation"); },
         "gapFill 2 (\"Çimen ____ renktedir.\"), field \"explanation\": missing: a child who answered wrong is told "
         "nothing about why"},
        {"the_right_answer_shows_the_question_picture",
         [](Json& b) {
             b["multipleChoice"][0]["answers"][0] = {{"text", "Kırmızı"}, {"picture", "🍎"}};
         },
         "multipleChoice 1 (\"Elma ne renktir?\"), field \"answers[0]\": the right answer shows the question's own "
         "picture \"🍎\", so a child finds it without reading"},
        {"a_piece_on_its_own_picture", [](Json& b) { b["dragAndDrop"][4]["targets"][1] = "🔵"; },
         "dragAndDrop 5 (\"Aynı renkleri eşleştir.\"), field \"targets[1]\": piece 1 goes on its own picture "
         "\"🔵\": matching a picture to itself asks nothing"},
        {"a_subject_of_later_grades", [](Json& b) { b["multipleChoice"][1]["subject"] = "Fen Bilimleri"; },
         "multipleChoice 2 (\"Muz ne renktir?\"), field \"subject\": \"Fen Bilimleri\" is not taught in grade 1 "
         "(before grade 3 it is Hayat Bilgisi)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempFolder dir;
        writeBanks(dir);
        Json bank = levelOne();
        c.change(bank);
        const std::string file = dir.write("questions/level1.json", bank.dump(2));
        auto r = runGame({"--check-content", dir.path()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(warningLines(r.err), std::vector<std::string>{"warning: " + file + ": " + c.warning});
        EXPECT_NE(r.out.find(", 0 findings, 1 warning"), std::string::npos) << r.out;
    }
}

// An id is a child's for good: the same one in two levels is a finding naming both places.
TEST(CheckContent, AnIdOfTwoLevelsNamesBoth) {
    apptest::TempFolder dir;
    const std::string first = writeBanks(dir);
    Json five = levelBank(5);
    five["dragAndDrop"][2]["id"] = "l1-mc-03";
    const std::string fifth = dir.write("questions/level5.json", five.dump(2));
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(findingLines(r.err),
              std::vector<std::string>{fifth +
                                       ": dragAndDrop 3 (\"Ek eşleştirme 3, seviye 5.\"), field \"id\": \"l1-mc-03\" "
                                       "is the id of " +
                                       first +
                                       ": multipleChoice 3 (\"Bu hangi şekil?\") too; each question keeps an id of "
                                       "its own, never shared or used again"});
}

TEST(CheckContent, ALevelWithoutItsBankIsAFinding) {
    apptest::TempFolder dir;
    writeBanks(dir, 3);
    auto r = runGame({"--check-content", dir.path() + "/"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(findingLines(r.err),
              std::vector<std::string>{dir.path() + "/questions/level3.json: missing; level 3 would "
                                                    "have no questions, so its exam stations would ask nothing"});
}

// The balance a teacher reads, only with --report: the kinds, the right answer's button counted
// from 1 as the child sees it and each picture once; then the grades, the subjects and the mean
// words of a question's text.
TEST(CheckContent, ReportsEachLevelsBalance) {
    apptest::TempFolder dir;
    writeBanks(dir);
    dir.write("questions/level2.json", R"({"level": 2,
      "multipleChoice": [{"question": "Hangisi elma?", "picture": "🍎", "answers": ["x", "y", "z"], "right": 2,
                          "grade": 1, "subject": "Hayat Bilgisi"},
                         {"question": "b?", "answers": ["x", "y", "z"], "right": 0, "grade": 1, "subject": "Türkçe"}],
      "gapFill": [{"question": "c ____", "pieces": ["🔴", "🍎", "🔵"], "right": 1, "grade": 1, "subject": "Türkçe"}],
      "dragAndDrop": [{"question": "7 + 3 ile 10'u hemen eşleştir.", "pieces": ["🔵", "🟢", "level/heart"],
                       "targets": ["🟦", "🟩", "🔴"]}]})");
    auto r = runGame({"--check-content", "--report", dir.path()});
    EXPECT_EQ(r.status, 2) << r.err;  // level 2 holds too few of every kind, and tags are missing
    std::vector<std::vector<std::string>> tables(1);
    std::istringstream out(r.out);
    for (std::string line; std::getline(out, line);) {
        if (line.empty() && !tables.back().empty()) tables.emplace_back();
        if (line.rfind("| ", 0) == 0 && line.rfind("| level", 0) != 0) tables.back().push_back(line);
    }
    ASSERT_EQ(tables.size(), 2u) << r.out;
    ASSERT_EQ(tables[0].size(), 8u) << r.out;
    ASSERT_EQ(tables[1].size(), 8u) << r.out;
    EXPECT_EQ(tables[0][1], "| 2 | 2 | 1 | 1 | 3 1 (1: 1 2: 0 3: 1) | 7: 🍎 🔴 🔵 🟢 level/heart 🟦 🟩 |");
    EXPECT_EQ(tables[0][4].rfind("| 5 | 16 | 16 | 16 | ", 0), 0u) << tables[0][4];
    EXPECT_NE(tables[0][4].find(" 4: "), std::string::npos) << "four buttons from level 5 on: " << tables[0][4];
    // Words, numbers among them: "Hangisi elma?" 2, "b?" 1, "c ____" 1, "7 + 3 ile 10'u hemen eşleştir." 6.
    EXPECT_EQ(tables[1][1], "| 2 | 4 | none: 1, 1: 3 | none: 1, Hayat Bilgisi: 1, Türkçe: 2 | 2.5 |");
    // "Ek soru 1, seviye 7?" 5, "Ek soru 1, seviye 7: ____ seç." 6, "Ek eşleştirme 1, seviye 7." 5.
    EXPECT_EQ(tables[1][6], "| 7 | 48 | 4: 48 | Matematik: 48 | 5.3 |");

    auto plain = runGame({"--check-content", dir.path()});
    EXPECT_EQ(plain.out.find("| level"), std::string::npos) << plain.out;
}

// The stations are those the exams hand questions to in the level scene as the game loads it,
// wherever they are: in a map (its class under either key Tiled has used) or in the scene file.
TEST(CheckContent, CountsTheLevelScenesStationsInItsMaps) {
    apptest::TempFolder dir;
    for (const char* sub : {"scenes", "chapters"}) std::filesystem::create_directories(dir / sub);
    std::filesystem::copy(std::string(BILGIYOLU_SOURCE_DIR) + "/content/prefabs", dir / "prefabs",
                          std::filesystem::copy_options::recursive);
    writeBanks(dir);
    Json few = levelOne();
    few["gapFill"].erase(few["gapFill"].begin() + 2, few["gapFill"].end());
    dir.write("questions/level1.json", few.dump(2));
    dir.write("scenes/level.json", R"({"objects": [
      {"name": "Maps"},
      {"name": "Chapter1", "parent": "Maps", "map": "chapters/chapter1.tmj"},
      {"name": "Extra", "id": "extra", "prefab": "prefabs/examStation.json"},
      {"name": "Exams", "components": [{"type": "ExamsHandler", "questionsTableList": ["one", "two", "extra"]}]}]})");
    dir.write("chapters/chapter1.tmj", R"({"type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 4, "height": 2, "tilewidth": 72, "tileheight": 72, "layers": [
      {"type": "group", "name": "g", "layers": [{"type": "objectgroup", "name": "o", "objects": [
        {"id": 1, "class": "examStation", "point": true, "x": 72, "y": 72,
         "properties": [{"name": "id", "type": "string", "value": "one"}]},
        {"id": 2, "type": "examStation", "point": true, "x": 144, "y": 72,
         "properties": [{"name": "id", "type": "string", "value": "two"}]}]}]}]})");
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(findingLines(r.err),
              std::vector<std::string>{dir.path() +
                                       "/questions/level1.json: field \"gapFill\": level 1 holds 2 questions of this "
                                       "kind; the level scene has 3 exam stations and each may draw any kind, so "
                                       "every kind needs at least 3"});
}

// The shipped scenes, chapters and prefabs in a folder of their own, one chapter map changed by
// `change`, with the test's banks or the shipped ones; returns that map's path.
std::string writeShippedContent(apptest::TempFolder& dir, int chapter, const std::function<void(Json&)>& change,
                                bool shippedBanks = false) {
    for (const char* sub : {"scenes", "chapters", "prefabs"})
        std::filesystem::copy(std::string(BILGIYOLU_SOURCE_DIR) + "/content/" + sub, dir / sub,
                              std::filesystem::copy_options::recursive);
    if (shippedBanks)
        std::filesystem::copy(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions", dir / "questions",
                              std::filesystem::copy_options::recursive);
    else
        writeBanks(dir);
    const std::string map = dir / ("chapters/chapter" + std::to_string(chapter) + ".tmj");
    Json m = Json::parse(apptest::readFile(map));
    for (Json& layer : m["layers"])
        if (layer.contains("objects")) change(layer["objects"]);
    dir.write("chapters/chapter" + std::to_string(chapter) + ".tmj", m.dump(1));
    return map;
}

// The shipped banks are held to every check: until each level's bank holds 16 questions of every
// kind, with its tags, this fails with the checker's own lines.
TEST(CheckContent, TheShippedContentCopiedElsewhereHasNoFinding) {
    apptest::TempFolder dir;
    writeShippedContent(
        dir, 1, [](Json&) {}, true);
    auto r = runGame({"--check-content", dir.path()});
    EXPECT_EQ(r.status, 0) << "the shipped banks (content/questions) do not pass the checks yet:\n" << r.err;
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
             for (auto o = objects.begin(); o != objects.end();)
                 o = o->value("type", "") == "levelEnd" ? objects.erase(o) : o + 1;
         },
         "chapter \"Chapter3\" (level point 3) has no balloon (a shown object of class \"levelEnd\"), so a "
         "child could never finish it"},
        {"its_balloon_hidden",
         [](Json& objects) {
             for (Json& o : objects)
                 if (o.value("type", "") == "levelEnd") o["visible"] = false;
         },
         "chapter \"Chapter3\" (level point 3) has no balloon (a shown object of class \"levelEnd\"), so a "
         "child could never finish it"},
        // What a map editor that knows neither key leaves behind.
        {"classes_lost",
         [](Json& objects) {
             for (Json& o : objects) o["type"] = "";
         },
         "object 1 (class \"\"): has no class: the class names the prefab it is made from (\"enemy\" for "
         "prefabs/enemy.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::TempFolder dir;
        const std::string map = writeShippedContent(dir, 3, c.change);
        auto r = runGame({"--check-content", dir.path()});
        EXPECT_EQ(r.status, 2) << r.err;
        std::vector<std::string> lines = findingLines(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        const bool refused = lines[0].rfind(map + ": ", 0) != 0;
        if (refused) {
            EXPECT_EQ(lines[0].rfind(dir.path() + "/scenes/level.json: object \"Chapter3\"", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find("map " + map + ": "), std::string::npos) << lines[0];
        }
        EXPECT_EQ(lines[0].substr(lines[0].size() - std::min(lines[0].size(), c.finding.size())), c.finding);
    }
}

TEST(CheckContent, ANonFolderIsABadArgument) {
    auto r = runGame({"--check-content", "/nonexistent/content"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("/nonexistent/content is not a folder"), std::string::npos) << r.err;
}

}  // namespace
