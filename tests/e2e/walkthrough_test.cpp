// The chapters played through by the real program: each walkthrough in content/walkthroughs/
// walks its chapter from the start point to the balloon on the real level scene, and the
// whole-level one plays all eight from a fresh start to the end-level panel, with the best
// score on a real web service's board at the end. A chapter that can no longer be finished (a
// gap too wide, an enemy in the way, a moved balloon) fails here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "engine/io/http_client.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "server/server_process.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

using e2e::walkthroughs;

struct Trace {
    std::vector<json> lines;

    bool is(const json& l, const std::string& kind, const std::string& object) const {
        return l["kind"] == kind && l.value("object", std::string()) == object;
    }
    int active(const std::string& object, bool on) const {
        int n = 0;
        for (auto& l : lines) n += is(l, "active", object) && l["active"] == on;
        return n;
    }
    int logs(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l["kind"] == "log" && l["text"] == text;
        return n;
    }
    // Points paid on the way: each star raises the score label once.
    int scoreRises() const {
        int n = 0;
        for (auto& l : lines) n += is(l, "text", "ScoreLabel") && l["text"].get<std::string>().rfind("Puan : ", 0) == 0;
        return n;
    }
    int texts(const std::string& object, const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += is(l, "text", object) && l["text"] == text;
        return n;
    }
    // The last value written under `key`, null when none was.
    json last(const std::string& key) const {
        std::vector<json> all = settings(key);
        return all.empty() ? json() : all.back();
    }
    // The values written under `key`, in order.
    std::vector<json> settings(const std::string& key) const {
        std::vector<json> out;
        for (auto& l : lines)
            if (l["kind"] == "setting" && l["key"] == key) out.push_back(l["value"]);
        return out;
    }
    // The next-level panel's rating of a total: its label shows the total (the picture beside it
    // is the designer's choice for the band the total falls in).
    int ratings(int total) const {
        int n = 0;
        for (auto& l : lines) n += is(l, "text", "NextLevelScore") && l["text"] == "Puanın : " + std::to_string(total);
        return n;
    }
    int heartsLost() const { return active("Heart0", false) + active("Heart1", false) + active("Heart2", false); }
    const json* position(const std::string& object) const {
        for (auto& l : lines)
            if (is(l, "position", object)) return &l;
        return nullptr;
    }
    // The frame of the first line that `match` accepts, -1 for none.
    long long firstFrame(const std::function<bool(const json&)>& match) const {
        for (auto& l : lines)
            if (match(l)) return l["frame"];
        return -1;
    }
};

Trace play(apptest::TempFolder& dir, const std::string& walkthrough, std::vector<std::string> extra = {}) {
    const std::string file = walkthroughs + walkthrough;
    EXPECT_FALSE(e2e::walkthroughFlags(file).empty()) << file << " does not start with its flags";
    auto r = e2e::runGame(e2e::walkthroughCommand(file, dir.path(), extra));
    EXPECT_EQ(r.status, 0) << r.err;
    Trace t;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) t.lines.push_back(json::parse(l));
    return t;
}

class ChapterWalkthrough : public testing::TestWithParam<int> {};

TEST_P(ChapterWalkthrough, WalksFromTheStartPointToTheBalloonWithoutLosingAHeart) {
    const int point = GetParam();
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    Trace run = play(dir, "levelpoint-" + std::to_string(point) + ".input");

    EXPECT_EQ(run.heartsLost(), 0) << "an enemy or the water stopped the walk";
    // Stars on the way: the walkthrough takes most of them.
    EXPECT_GE(run.scoreRises(), 5);
    // From the fourth chapter on, a heart waits on the way.
    EXPECT_EQ(run.texts("GasText", "Can Kazandın :)"), point >= 4 ? 1 : 0);
    if (point < 8) {
        EXPECT_EQ(run.last("levelPointIndex"), point + 1) << "the balloon was not reached";
        EXPECT_EQ(run.active("PlayerMovement", false), 1) << "no balloon flight";
        EXPECT_EQ(run.active("NextLevelPanel", true), 1);
        EXPECT_EQ(run.logs("level " + std::to_string(point)), 1) << "the panel did not rate the score";
        ASSERT_TRUE(run.last("score").is_number()) << "no total stored";
        EXPECT_EQ(run.ratings(run.last("score")), 1) << "the next-level panel shows no rating";
        const json* p = run.position("Player");
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->at("y").get<double>(), 9.0) << "the player did not fly off with the balloon";
    } else {
        EXPECT_EQ(run.logs("Game End"), 1) << "the last balloon was not reached";
        EXPECT_EQ(run.active("GameOverPanel", true), 1) << "no end-level panel";
        EXPECT_TRUE(run.last("score").is_number()) << "no total stored";
        EXPECT_EQ(run.last("bufferPuan"), run.last("score")) << "the total was not carried over";
        EXPECT_EQ(run.last("finishedLevels"), 1) << "level 1 is not recorded as finished";
        EXPECT_EQ(run.last("finishedScore1"), run.last("score"));
        EXPECT_EQ(run.active("CertificateOffer", true), 1) << "the level-end panel offers no certificate";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelPoints, ChapterWalkthrough, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& p) { return "Chapter" + std::to_string(p.param); });

engine::HttpRequestPtr answered(engine::HttpClient& client, engine::HttpRequestPtr request) {
    for (int i = 0; i < 3000 && !request->done(); ++i) {
        client.poll();
        client.waitForActivity(0.01);
    }
    return request;
}

TEST(WholeLevelWalkthrough, EightChaptersFromAFreshStartEndOnTheEndLevelPanelWithTheBestOnTheBoard) {
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    ServerProcess server(dir / "board.sqlite");
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    engine::HttpClient client;
    auto made = answered(
        client, client.post(url + "/setUserName.php",
                            {{"userName", "Yolcu"}, {"userPass", "gizli123"}, {"member", "0"}, {"userScore", "0"}}));
    ASSERT_EQ(made->text(), "1");

    Trace run =
        play(dir, "level-full.input",
             {"--server", url, "--set", "userName=Yolcu", "--set", "scoreToken=" + made->header("X-Score-Token")});

    EXPECT_EQ(run.heartsLost(), 0);
    std::vector<json> points = run.settings("levelPointIndex");
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), 1) << "not a fresh start";
    std::vector<json> reached(points.begin() + 1, points.end());
    EXPECT_EQ(reached, (std::vector<json>{2, 3, 4, 5, 6, 7, 8})) << "a balloon was missed";
    EXPECT_EQ(run.active("NextLevelPanel", true), 7);
    EXPECT_EQ(run.active("NextLevelPanel", false), 7) << "a go-on was not taken";
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(run.logs("level " + std::to_string(k)), 1) << "no rating after chapter " << k;
    // Chapter 1 twice: the very first start on a device loads the scene again.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(run.active("Chapter" + std::to_string(k), true), k == 1 ? 2 : 1) << "chapter " << k;

    ASSERT_EQ(run.logs("Game End"), 1);
    EXPECT_EQ(run.active("GameOverPanel", true), 1);
    const long long end = run.firstFrame([](const json& l) { return l["kind"] == "log" && l["text"] == "Game End"; });
    std::vector<json> best = run.settings("score");
    ASSERT_FALSE(best.empty()) << "no best score stored";
    const int total = best.back();
    EXPECT_GE(total, 8 * 5 * 10) << "few stars on the way";
    std::vector<json> carried = run.settings("bufferPuan");
    ASSERT_FALSE(carried.empty());
    EXPECT_EQ(carried.back(), total);
    EXPECT_GE(run.firstFrame(
                  [](const json& l) { return l["kind"] == "setting" && l["key"] == "bufferPuan" && l["value"] != 0; }),
              end);

    // Sent at the end and answered; the board lists it.
    int uploads = 0;
    for (auto& l : run.lines)
        uploads += l["kind"] == "http" && l["phase"] == "request" && l["path"] == "/updateScore.php" &&
                   l["fields"] == json::array({json::array({"userName", "Yolcu"}),
                                               json::array({"userScore", std::to_string(total)})});
    EXPECT_GE(uploads, 1);
    auto board = answered(client, client.get(url + "/getScore.php"));
    int listed = -1;
    for (const auto& user : json::parse(board->text()))
        if (user.at("userName") == "Yolcu") listed = user.at("score").get<int>();
    EXPECT_EQ(listed, total);
}

// The whole level played at other levels asks one of that level's questions at every station,
// none twice: a bank holds at least as many questions as there are stations, and each game asks
// a share of them.
class BankWalkthrough : public testing::TestWithParam<int> {};

TEST_P(BankWalkthrough, EveryStationAsksOneOfTheLevelsQuestionsAndEachIsAskedOnce) {
    const int level = GetParam();
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    // A level chosen on the menu: the level and its first chapter are stored before the scene starts.
    Trace run =
        play(dir, "level-full.input", {"--set", "level=" + std::to_string(level), "--set", "levelPointIndex=1"});

    std::ifstream in(std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level" + std::to_string(level) + ".json");
    const json bank = json::parse(in);
    std::multiset<std::string> inBank;
    for (const char* kind : {"multipleChoice", "gapFill", "dragAndDrop"})
        for (const json& q : bank.at(kind)) inBank.insert(q.at("question").get<std::string>());

    // Each panel's question label as it stands in the frame the panel opens (it may be written
    // just before or just after the panel is switched on in that frame).
    const std::map<std::string, std::string> labels{
        {"MultipleChoicePanel", "McQuestion"}, {"GapFillPanel", "GapQuestion"}, {"DragAndDropPanel", "DdQuestion"}};
    std::vector<std::pair<std::string, long long>> opened;
    std::map<std::string, std::vector<std::pair<long long, std::string>>> written;
    for (const json& l : run.lines) {
        const std::string object = l.value("object", std::string());
        if (l["kind"] == "active" && l["active"] == true && labels.count(object))
            opened.emplace_back(labels.at(object), l["frame"].get<long long>());
        if (l["kind"] == "text")
            written[object].emplace_back(l["frame"].get<long long>(), l["text"].get<std::string>());
    }
    std::multiset<std::string> asked;
    for (const auto& [label, frame] : opened) {
        std::string text;
        for (const auto& [f, t] : written[label])
            if (f <= frame) text = t;
        asked.insert(text);
    }
    constexpr std::size_t stations = 16;
    EXPECT_EQ(asked.size(), stations);
    // A text written twice in the bank (with other pictures) may be asked twice, no more.
    for (const std::string& text : asked) {
        EXPECT_GE(inBank.count(text), 1u) << "\"" << text << "\" is no question of level " << level;
        EXPECT_LE(asked.count(text), inBank.count(text)) << "\"" << text << "\" asked twice";
    }
    EXPECT_EQ(run.heartsLost(), 0);
    EXPECT_EQ(run.logs("Game End"), 1) << "the last balloon was not reached";
}

INSTANTIATE_TEST_SUITE_P(Levels, BankWalkthrough, testing::Values(3, 8),
                         [](const testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

// Pictures from the middle of three chapters, kept in the build tree for a look.
TEST(ChapterPictures, MidChapterPicturesShowGroundSkyAndThePlayer) {
    const std::filesystem::path shots = BILGIYOLU_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(shots);
    struct Shot {
        int point;
        int frames;
    } cases[] = {{1, 1500}, {3, 1260}, {7, 2400}};
    for (const Shot& s : cases) {
        SCOPED_TRACE("chapter " + std::to_string(s.point));
        apptest::TempFolder dir;
        ::mkdir((dir / "data").c_str(), 0700);
        const std::string file = (shots / ("chapter" + std::to_string(s.point) + ".png")).string();
        play(dir, "levelpoint-" + std::to_string(s.point) + ".input",
             {"--frames", std::to_string(s.frames), "--screenshot", file});
        auto shot = engine::loadImageFile(file);
        ASSERT_TRUE(shot);
        // The camera keeps the player in the middle column: its figure there, against the sky,
        // and the chapter's ground under its feet, however the look colours it: far from the sky.
        auto warm = [&](int x0, int x1, int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* c = shot->pixel(x, y);
                    n += c[0] > c[2] + 30;
                }
            return n;
        };
        EXPECT_GT(warm(590, 690, 420, 580), 1500) << "no player in the middle";
        const std::uint8_t* sky = shot->pixel(640, 250);
        int drawn = 0;
        for (int y = 610; y < 700; ++y)
            for (int x = 590; x < 690; ++x) {
                const std::uint8_t* c = shot->pixel(x, y);
                drawn += std::abs(c[0] - sky[0]) + std::abs(c[1] - sky[1]) + std::abs(c[2] - sky[2]) > 90;
            }
        EXPECT_GT(drawn, 6000) << "no ground under the player";
    }
}

}  // namespace
