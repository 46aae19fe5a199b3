// The level scene played by the real program: the one-time reload of a fresh device, hearts lost
// to an enemy of the real chapters, the game over and the try-again, and the balloon that ends a
// level point with the next-level panel and its rating (a picture of it is kept in the build tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/app_test_files.h"
#include "engine/io/http_client.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "server/server_process.h"

namespace {

using e2e::runGame;
using nlohmann::json;

// The first enemy met walking right from the start point (x 2) of a chapter, read off the maps:
// chapter 1's hedgehog at x 16.5, behind a star at x 7.
struct Reach {
    int levelPoint;
    double walkSeconds;  // holding the right arrow from the start until the contact
};
const Reach nearestEnemy{1, 2.733};
// The star on the way there.
const int pointsOnTheWay = 10;

// The panels' buttons on the 1280x720 screen.
constexpr int retryX = 820, retryY = 500;
constexpr int menuX = 460, menuY = 500;

struct Trace {
    std::vector<json> lines;

    int count(const json& like) const {
        int n = 0;
        for (auto& l : lines) n += matches(l, like);
        return n;
    }
    // The first line like `like` at or after line `from`; lines.size() when there is none.
    std::size_t find(const json& like, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (matches(lines[i], like)) return i;
        return lines.size();
    }
    std::optional<double> x(const std::string& object) const {
        std::size_t i = find({{"kind", "position"}, {"object", object}});
        if (i == lines.size()) return std::nullopt;
        return lines[i]["x"].get<double>();
    }
    static bool matches(const json& line, const json& like) {
        for (auto& [key, value] : like.items())
            if (!line.contains(key) || line[key] != value) return false;
        return true;
    }
};

json active(const std::string& object, bool on) { return {{"kind", "active"}, {"object", object}, {"active", on}}; }
json text(const std::string& object, const std::string& t) {
    return {{"kind", "text"}, {"object", object}, {"text", t}};
}
const json sceneLoad{{"kind", "scene"}, {"scene", 1}};

struct Level {
    apptest::TempFolder dir;

    // Plays the level scene with `script` as input until `frames` frames have run. The device has
    // had its one-time reload and plays level 1 unless `fresh`; the web service is a closed port
    // unless `extra` names one, so no upload leaves the machine.
    Trace play(const std::string& script, int frames, std::vector<std::string> extra = {}, bool fresh = false,
               const std::string& screenshot = "") {
        std::ofstream(dir / "input.txt") << script;
        std::vector<std::string> args{"--headless",
                                      "--scene",
                                      "1",
                                      "--data-dir",
                                      dir / "data",
                                      "--input",
                                      dir / "input.txt",
                                      "--trace",
                                      dir / "trace.jsonl",
                                      "--watch",
                                      "Player",
                                      "--frames",
                                      std::to_string(frames)};
        if (std::find(extra.begin(), extra.end(), "--server") == extra.end())
            args.insert(args.end(), {"--server", "http://127.0.0.1:1"});
        if (!fresh) args.insert(args.end(), {"--set", "resetScene=1", "--set", "level=1"});
        if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot});
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runGame(args);
        EXPECT_EQ(r.status, 0) << r.err;
        Trace t;
        for (auto& l : apptest::readLines(dir / "trace.jsonl")) t.lines.push_back(json::parse(l));
        return t;
    }
};

// The scene's own rating pictures: 0 the best, 1 the middle one, 2 the lowest.
std::string starPicture(int index) {
    std::ifstream in(std::string(BILGIYOLU_SOURCE_DIR) + "/content/scenes/level.json");
    const json scene = json::parse(in);
    for (auto& o : scene["objects"])
        for (auto& c : o.value("components", json::array()))
            if (c["type"] == "UIManagerLevelScene") return c["starList"].at(index).get<std::string>();
    return "";
}

std::string at(double seconds, const std::string& event) { return std::to_string(seconds) + " " + event + "\n"; }
std::string point(const Reach& r) { return "levelPointIndex=" + std::to_string(r.levelPoint); }

// Holding right from `from`: the player meets the enemy, is put back at the start and walks on
// into it again, once per `nearestEnemy.walkSeconds`.
double enemyContact(int n, double from) { return from + n * nearestEnemy.walkSeconds; }

TEST(LevelScene, AFreshDeviceLoadsTheLevelSceneOnceMoreAndThenNeverAgain) {
    Level level;
    Trace first = level.play("", 10, {}, true);
    EXPECT_EQ(first.count(sceneLoad), 2);
    EXPECT_EQ(first.count({{"kind", "setting"}, {"key", "resetScene"}, {"value", 1}}), 1);
    // The reloaded scene starts at level 1, point 1, with its caption.
    EXPECT_EQ(first.count(active("Chapter1", true)), 2);

    Trace second = level.play("", 10, {}, true);
    EXPECT_EQ(second.count(sceneLoad), 1);
    EXPECT_EQ(second.count({{"kind", "setting"}, {"key", "resetScene"}}), 0);
}

TEST(LevelScene, AnEnemyCostsAHeartWithTheFloatingTextAndPutsThePlayerBackAtTheStart) {
    Level level;
    const double contact = enemyContact(1, 0.3);
    Trace run = level.play(at(0.3, "key right down") + at(contact + 0.1, "key right up"), int((contact + 1.5) * 60),
                           {"--set", point(nearestEnemy)});
    std::size_t hit = run.find(text("GasText", "Başarabilirsin !"));
    ASSERT_LT(hit, run.lines.size()) << "no enemy met";
    EXPECT_NEAR(run.lines[hit]["t"].get<double>(), contact, 0.25);
    EXPECT_EQ(run.count(active("Heart2", false)), 1);
    EXPECT_EQ(run.count(active("Heart1", false)), 0);
    EXPECT_EQ(run.count({{"kind", "sound"}, {"clip", "failure"}}), 1);
    EXPECT_EQ(run.count(active("GameOverPanel", true)), 0);
    // Back at the start, and the message gone a second after it came.
    ASSERT_TRUE(run.x("Player"));
    EXPECT_NEAR(*run.x("Player"), 2.0, 0.6);
    EXPECT_LT(hit, run.find(active("GasText", false), hit));
}

TEST(LevelScene, ThreeEnemiesCostTheGameAndThePanelShowsTheScoreWithoutTheLevelEndButtons) {
    Level level;
    const double third = enemyContact(3, 0.3);
    Trace run = level.play(at(0.3, "key right down") + at(third + 0.1, "key right up"), int((third + 0.6) * 60),
                           {"--set", point(nearestEnemy)});
    std::size_t h2 = run.find(active("Heart2", false)), h1 = run.find(active("Heart1", false)),
                h0 = run.find(active("Heart0", false));
    ASSERT_LT(h0, run.lines.size()) << "fewer than three enemy contacts";
    EXPECT_LT(h2, h1);
    EXPECT_LT(h1, h0);
    std::size_t panel = run.find(active("GameOverPanel", true));
    ASSERT_LT(panel, run.lines.size());
    EXPECT_EQ(run.lines[panel]["frame"], run.lines[h0]["frame"]);
    EXPECT_EQ(run.count(text("GameOverScore", "Puanın : " + std::to_string(pointsOnTheWay))), 1);
    EXPECT_EQ(run.count(active("NextLevelButton", true)), 0);
    EXPECT_EQ(run.count(active("LevelEndTitle", true)), 0);
    EXPECT_EQ(run.count({{"kind", "sound"}, {"clip", "failure"}}), 3);
}

// "Tekrar" on the game-over panel plays the level point again with three hearts, and the icons
// agree: the next enemy hides the third icon again, and no panel opens.
TEST(LevelScene, TryingAgainAfterAGameOverStartsWithThreeHeartsShown) {
    Level level;
    const double third = enemyContact(3, 0.3);
    const double retry = third + 0.5;
    const std::string toGameOver =
        at(0.3, "key right down") + at(third + 0.1, "key right up") +
        at(retry, "pointer " + std::to_string(retryX) + " " + std::to_string(retryY) + " down") +
        at(retry + 0.05, "pointer " + std::to_string(retryX) + " " + std::to_string(retryY) + " up");
    const double again = retry + 0.5;
    const double contact = again + nearestEnemy.walkSeconds;
    Trace run = level.play(toGameOver + at(again, "key right down") + at(contact + 0.1, "key right up"),
                           int((contact + 0.6) * 60), {"--set", point(nearestEnemy)});
    std::size_t reload = run.find(sceneLoad, 1);
    ASSERT_LT(reload, run.lines.size()) << "\"Tekrar\" loaded no scene";
    EXPECT_LT(run.find(active("GameOverPanel", true)), reload);
    EXPECT_LT(run.find(active("Heart2", false), reload), run.lines.size()) << "no heart to lose after the retry";
    EXPECT_EQ(run.find(active("Heart1", false), reload), run.lines.size());
    EXPECT_EQ(run.find(active("GameOverPanel", true), reload), run.lines.size());

    // The same retry seen on the screen: three full hearts (red) in the corner.
    const std::string shot = level.dir / "retry.png";
    level.play(toGameOver, int((retry + 0.3) * 60), {"--set", point(nearestEnemy)}, false, shot);
    auto image = engine::loadImageFile(shot);
    ASSERT_TRUE(image);
    for (int i = 0; i < 3; ++i) {
        int red = 0;
        const int cx = 52 + 72 * i, cy = 134;
        for (int y = cy - 20; y <= cy + 20; ++y)
            for (int x = cx - 20; x <= cx + 20; ++x) {
                const std::uint8_t* c = image->pixel(x, y);
                red += c[0] > 170 && c[1] < 110 && c[2] < 110;
            }
        EXPECT_GT(red, 300) << "heart " << i << " is not full";
    }
}

// "Ana Menü" on the game-over panel goes back to the main menu with the hearts full again.
TEST(LevelScene, TheMenuButtonAfterAGameOverGoesBackToTheMainMenu) {
    Level level;
    const double third = enemyContact(3, 0.3);
    const double click = third + 0.5;
    const std::string tap = "pointer " + std::to_string(menuX) + " " + std::to_string(menuY);
    Trace run = level.play(at(0.3, "key right down") + at(third + 0.1, "key right up") + at(click, tap + " down") +
                               at(click + 0.05, tap + " up"),
                           int((click + 0.5) * 60), {"--set", point(nearestEnemy)});
    std::size_t panel = run.find(active("GameOverPanel", true));
    ASSERT_LT(panel, run.lines.size());
    std::size_t menu = run.find({{"kind", "scene"}, {"scene", 0}}, panel);
    ASSERT_LT(menu, run.lines.size()) << "\"Ana Menü\" did not load the menu";
    EXPECT_LT(run.find({{"kind", "sound"}, {"clip", "click"}}, panel), menu);
}

// The chapters' own walk from the start point of `levelPoint` to its balloon and on into the
// rating, as their walkthrough tests play it (a fresh device, seed 7); "levelPointIndex" and the
// device's other values are set by the caller.
struct Walk {
    std::string script;
    double lastEvent = 0;
};
Walk walkthrough(int levelPoint) {
    std::ifstream in(std::string(BILGIYOLU_SOURCE_DIR) + "/content/walkthroughs/levelpoint-" +
                     std::to_string(levelPoint) + ".input");
    Walk w;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        w.script += line + "\n";
        w.lastEvent = std::max(w.lastEvent, std::stod(line));
    }
    return w;
}

// The rating picture the scene shows for a total at level point 1's balloon (base 1).
std::string ratingAfterPointOne(int total) {
    if (total >= 51) return starPicture(0);
    if (total >= 31) return starPicture(1);
    if (total > 1) return starPicture(2);
    return "";
}

// The balloon at the end of chapter 1 flies the player up, the score in sight, and, 3.1 s after
// the touch, opens the next-level panel rated by the total; its picture is kept in the build tree to be looked at.
TEST(LevelScene, TheBalloonOfTheRealChapterOpensTheRatedNextLevelPanel) {
    Level level;
    const Walk walk = walkthrough(1);
    ASSERT_GT(walk.lastEvent, 10) << "no walkthrough for chapter 1";
    const std::filesystem::path out = BILGIYOLU_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(out);
    const std::string shot = (out / "next_level_panel.png").string();
    Trace run = level.play(walk.script, int((walk.lastEvent + 0.3) * 60),
                           {"--seed", "7", "--set", "level=1", "--set", "levelPointIndex=1"}, true, shot);
    std::size_t touch = run.find({{"kind", "setting"}, {"key", "levelPointIndex"}, {"value", 2}});
    ASSERT_LT(touch, run.lines.size()) << "the balloon was never reached";
    EXPECT_EQ(run.find(active("ScoreLabel", false)), run.lines.size()) << "the score stays in sight";
    std::size_t panel = run.find(active("NextLevelPanel", true), touch);
    ASSERT_LT(panel, run.lines.size()) << "no next-level panel";
    EXPECT_NEAR(run.lines[panel]["t"].get<double>() - run.lines[touch]["t"].get<double>(), 3.1, 0.05);

    // The score line and the picture that goes with it.
    std::size_t line = run.find({{"kind", "text"}, {"object", "NextLevelScore"}}, touch);
    ASSERT_LT(line, run.lines.size());
    const std::string shown = run.lines[line]["text"];
    ASSERT_EQ(shown.rfind("Puanın : ", 0), 0u) << shown;
    const int total = std::stoi(shown.substr(std::string("Puanın : ").size()));
    EXPECT_GT(total, 0) << "the stars on the way count";
    const std::string picture = ratingAfterPointOne(total);
    ASSERT_FALSE(picture.empty()) << "a total of " << total << " earns no star";
    EXPECT_EQ(run.count({{"kind", "image"}, {"object", "StarRating"}, {"picture", picture}}), 1) << total;

    // The picture: the panel in the middle with the earned stars and the green go-on button.
    auto image = engine::loadImageFile(shot);
    ASSERT_TRUE(image);
    int gold = 0, green = 0;
    for (int y = 270; y < 360; ++y)
        for (int x = 440; x < 840; ++x) {
            const std::uint8_t* c = image->pixel(x, y);
            gold += c[0] > 200 && c[1] > 150 && c[2] < 100;
        }
    for (int y = 500; y < 560; ++y)
        for (int x = 500; x < 780; ++x) {
            const std::uint8_t* c = image->pixel(x, y);
            green += c[1] > c[0] + 30 && c[1] > c[2] + 30;
        }
    EXPECT_GT(gold, 1500) << "no gold stars on the panel";
    EXPECT_GT(green, 3000) << "no green go-on button";
}

// A best that the web service never answered is sent again by the next level start, until the
// service takes it: the device's best is never lost to a server that was down.
TEST(LevelScene, ABestTheServiceMissedIsSentAgainByTheNextLevelStart) {
    Level level;
    const json upload{{"kind", "http"},
                      {"phase", "request"},
                      {"path", "/updateScore.php"},
                      {"fields", json::array({json::array({"userName", "Ece"}), json::array({"userScore", "45"})})}};
    // Down: the quit's upload of the new best finds nobody.
    Trace down = level.play("", 5, {"--set", "bufferPuan=45", "--set", "userName=Ece"});
    EXPECT_EQ(down.count(upload), 1);
    EXPECT_EQ(down.count({{"kind", "http"}, {"phase", "reply"}, {"status", 0}}), 1);
    EXPECT_EQ(down.count({{"kind", "setting"}, {"key", "scoreUploadOwed"}, {"value", 0}}), 0);

    ServerProcess server(level.dir / "board.sqlite");
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    engine::HttpClient client;
    auto made = client.post(url + "/setUserName.php",
                            {{"userName", "Ece"}, {"userPass", "gizli123"}, {"member", "0"}, {"userScore", "0"}});
    for (int i = 0; i < 3000 && !made->done(); ++i) {
        client.poll();
        client.waitForActivity(0.01);
    }
    ASSERT_EQ(made->text(), "1");
    Trace up = level.play("", 5, {"--server", url, "--set", "scoreToken=" + made->header("X-Score-Token")});
    std::size_t sent = up.find(upload);
    ASSERT_LT(sent, up.lines.size()) << "the owed best was not sent again";
    EXPECT_EQ(up.lines[sent]["frame"], 0) << "sent at the level start";
    EXPECT_EQ(up.count({{"kind", "http"}, {"phase", "reply"}, {"status", 200}}), 1);
    EXPECT_EQ(up.count({{"kind", "setting"}, {"key", "scoreUploadOwed"}, {"value", 0}}), 1);
}

TEST(LevelScene, ABadPresetStopsTheProgramWithStatusTwoAndSaysWhy) {
    apptest::TempFolder dir;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--set", "levelPointIndex"}, "bilgiyolu: --set expects KEY=VALUE, not \"levelPointIndex\""},
        {{"--set", "level=12345678901"}, "bilgiyolu: --set level: 12345678901 does not fit a saved whole number"},
    };
    for (auto& [flags, message] : cases) {
        std::vector<std::string> args{"--headless", "--scene", "1", "--frames", "1", "--data-dir", dir / "data"};
        args.insert(args.end(), flags.begin(), flags.end());
        auto r = runGame(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--set KEY=VALUE"), std::string::npos) << "the usage follows";
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data/settings.json")) << "nothing stored by a refused run";
}

}  // namespace
