// The real program from a fresh data folder, through the main menu to the level and back, against
// the real web service: content/walkthroughs/menu-register.input dresses the boy in clothes 2 with
// hair colour 3, registers and logs in Çağla, opens the board and starts level 5;
// menu-return.input opens the menu again (the boy still chosen) on a device that has finished
// level 5 by then, and shows and saves its certificate. Each
// walkthrough's first line holds its flags; the test adds the server's address and the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "engine/io/settings_store.h"
#include "program_run.h"
#include "server/server_process.h"
#include "walkthrough_flags.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Trace {
    std::vector<json> lines;
    // The lines of one kind about one object (any object when empty), in order.
    std::vector<json> of(const std::string& kind, const std::string& object = "") const {
        std::vector<json> found;
        for (const auto& l : lines)
            if (l["kind"] == kind && (object.empty() || l.value("object", "") == object)) found.push_back(l);
        return found;
    }
    bool shows(const std::string& object, const std::string& text) const {
        for (const auto& l : of("text", object))
            if (l.value("text", "") == text) return true;
        return false;
    }
    // The frame of the n-th scene load (from 0), or -1.
    long long sceneFrame(std::size_t n) const {
        auto scenes = of("scene");
        return n < scenes.size() ? scenes[n]["frame"].get<long long>() : -1;
    }
};

class MenuProgram : public testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<ServerProcess>(dir / "board.sqlite");
        fs::create_directories(home());
    }
    std::string data() const { return dir / "data"; }
    std::string home() const { return dir / "home"; }
    std::string pictures() const { return dir / "home/Resimler"; }

    // `extra` flags go after the walkthrough's own; `data` is the data folder, data() if empty.
    Trace play(const std::string& walkthrough, const std::string& name, const std::vector<std::string>& extra = {},
               const std::string& data = "") {
        // Its first line gives the flags: "# --headless --frames 1400 --input ...".
        std::vector<std::string> args = e2e::walkthroughFlags(std::string(BILGIYOLU_SOURCE_DIR) + "/" + walkthrough);
        EXPECT_FALSE(args.empty()) << walkthrough << " does not start with its flags";
        const std::string trace = dir / (name + ".jsonl");
        const std::string shots = std::string(BILGIYOLU_BUILD_DIR) + "/test-output/menu";
        fs::create_directories(shots);
        args.insert(args.end(), {"--server", "http://127.0.0.1:" + std::to_string(server->port()), "--data-dir",
                                 data.empty() ? this->data() : data, "--trace", trace, "--screenshot",
                                 shots + "/" + name + ".png"});
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = e2e::runGame(args, BILGIYOLU_SOURCE_DIR, {{"HOME", home()}, {"XDG_PICTURES_DIR", pictures()}});
        EXPECT_EQ(r.status, 0) << r.err;
        Trace t;
        for (auto& line : apptest::readLines(trace)) t.lines.push_back(json::parse(line));
        return t;
    }
    int stored(const std::string& key) { return engine::SettingsStore(data()).getInt(key); }

    apptest::TempFolder dir;
    std::unique_ptr<ServerProcess> server;
};

TEST_F(MenuProgram, TheBoyRegistersPlaysLevelFiveAndComesBackToTheMenuAndACertificate) {
    const Trace first = play("content/walkthroughs/menu-register.input", "walk-register");
    EXPECT_TRUE(first.shows("WarningText", "Kayıt Başarılı"));
    EXPECT_TRUE(first.shows("WarningText", "Giriş Başarılı"));
    EXPECT_TRUE(first.shows("GreetingText", "Merhaba, Çağla"));
    EXPECT_TRUE(first.shows("ScoreText", "1 . Ç*******a  0  ◀ sen\n")) << "the board, masked, her own line marked";
    EXPECT_EQ(engine::SettingsStore(data()).getString("userName"), "Çağla");
    for (const auto& [key, value] : {std::pair{"gender", 1}, {"cloth", 2}, {"hair", 3}, {"level", 5}})
        EXPECT_EQ(stored(key), value) << key;

    // The level, loaded twice on a fresh device (its one-time reload): what the last load shows.
    ASSERT_EQ(first.of("scene").size(), 3u);
    EXPECT_EQ(first.of("scene")[1]["scene"], 1);
    const long long level = first.sceneFrame(2);
    EXPECT_TRUE(first.shows("LevelText", "5. Seviye"));
    bool boyClothes2 = false, girlAnything = false;
    for (const auto& l : first.of("image")) {
        if (l["frame"].get<long long>() < level || !l["picture"].is_string()) continue;
        const std::string picture = l["picture"];
        boyClothes2 |= picture.starts_with("player/boy/clothes_2/frame_");
        girlAnything |= picture.starts_with("player/girl/");
    }
    EXPECT_TRUE(boyClothes2) << "the boy's clothes 2 in the level";
    EXPECT_FALSE(girlAnything);
    // Hair colour 3 of the shared list, "#d9602b", on his hair.
    auto hair = first.of("tint", "PlayerHair");
    ASSERT_FALSE(hair.empty());
    const json& tint = hair.back()["color"];
    EXPECT_NEAR(tint[0].get<double>(), 0xd9 / 255.0, 0.01);
    EXPECT_NEAR(tint[1].get<double>(), 0x60 / 255.0, 0.01);
    EXPECT_NEAR(tint[2].get<double>(), 0x2b / 255.0, 0.01);
    EXPECT_GE(hair.back()["frame"].get<long long>(), level);

    // Level 5 played to its end meanwhile (tests/e2e/walkthrough_test.cpp plays a whole level):
    // the record that run leaves.
    {
        engine::SettingsStore device(data());
        device.setInt("finishedLevels", 1 << 4);
        device.setInt("finishedScore5", 380);
    }
    const Trace back = play("content/walkthroughs/menu-return.input", "walk-return");
    ASSERT_EQ(back.of("scene").size(), 1u);
    EXPECT_EQ(back.of("scene")[0]["scene"], 0) << "no scene flag: the menu";
    // The menu opens with him as he was dressed, and stores nothing else over it.
    auto preview = back.of("image", "ClothPreview");
    ASSERT_FALSE(preview.empty());
    EXPECT_EQ(preview.front()["picture"], "player/boy/preview/clothes_2.png");
    const std::map<std::string, int> dressed{{"gender", 1}, {"cloth", 2}, {"hair", 3}};
    for (const auto& l : back.of("setting")) {
        auto it = dressed.find(l["key"]);
        if (it != dressed.end()) {
            EXPECT_EQ(l["value"], it->second) << l.dump();
        }
    }
    for (const auto& [key, value] : {std::pair{"gender", 1}, {"cloth", 2}, {"hair", 3}})
        EXPECT_EQ(stored(key), value) << key;

    EXPECT_TRUE(back.shows("CertName", "Çağla"));
    EXPECT_TRUE(back.shows("CertLevel", "5. Seviye"));
    EXPECT_TRUE(back.shows("CertScore", "Puan: 380"));
    EXPECT_TRUE(back.shows("SavedStatus", "Sertifika kaydedildi"));
    EXPECT_TRUE(fs::is_regular_file(pictures() + "/Sertifika/5.seviye_Çağla_sertifika.jpg"));
}

// The same menu by keys alone (content/walkthroughs/menu-keyboard.input): the ring goes round
// each control the keys reach, panels take it and give it back to what opened them, the fields
// are typed into through it, and Enter, Space and Escape do what a click would. Two shorter runs
// of the same walk, each against a board of its own, keep pictures of the ring: round "Giriş"
// under the greeting, and round level 2.
TEST_F(MenuProgram, TheMenuByKeysAloneStylesRegistersLogsInAndStartsLevelTwo) {
    const std::string walk = "content/walkthroughs/menu-keyboard.input";
    const Trace t = play(walk, "keys");
    std::vector<std::string> ring;
    for (const auto& l : t.of("focus", "MenuKeys"))
        if (l["control"].is_string() && (ring.empty() || ring.back() != l["control"])) ring.push_back(l["control"]);
    // clang-format off
    const std::vector<std::string> expected{
        "PlayButton", "BoardButton", "LoginButton", "StyleButton",                   // the menu's row
        "GirlButton", "BoyButton", "NextButton", "ClothTab", "BodyTab", "HairTab",   // the style panel
        "BodyTab", "ClothTab", "NextButton", "StyleDone",
        "StyleButton", "LoginButton", "UserNameField", "PasswordField", "WarningOk",  // registered
        "LoginButton", "UserNameField", "PasswordField", "MemberToggle", "SendButton", "WarningOk",  // logged in
        "LoginButton", "BoardButton", "ScoreBoardClose", "BoardButton",              // the board, Escape
        "LevelsButton", "Level1", "Level2"};
    // clang-format on
    EXPECT_EQ(ring, expected);

    EXPECT_TRUE(t.shows("WarningText", "Gönderiliyor…"));
    EXPECT_TRUE(t.shows("WarningText", "Kayıt Başarılı"));
    EXPECT_TRUE(t.shows("WarningText", "Giriş Başarılı"));
    EXPECT_TRUE(t.shows("GreetingText", "Merhaba, Çağla"));
    EXPECT_TRUE(t.shows("UserNameField", "Çağla"));
    for (const auto& l : t.of("text", "PasswordField"))
        EXPECT_FALSE(l.contains("text")) << "the password only by its length";
    EXPECT_EQ(engine::SettingsStore(data()).getString("userName"), "Çağla");
    for (const auto& [key, value] : {std::pair{"gender", 1}, {"cloth", 2}, {"hair", 3}, {"level", 2}})
        EXPECT_EQ(stored(key), value) << key;
    // Registered, then logged in: the two forms the service got.
    std::vector<std::string> members;
    for (const auto& l : t.of("http"))
        if (l["phase"] == "request" && l["path"] == "/setUserName.php")
            for (const auto& f : l["fields"])
                if (f[0] == "member") members.push_back(f[1]);
    EXPECT_EQ(members, (std::vector<std::string>{"0", "1"}));
    ASSERT_GE(t.of("scene").size(), 2u);
    EXPECT_EQ(t.of("scene")[1]["scene"], 1);
    EXPECT_TRUE(t.shows("LevelText", "2. Seviye"));

    // The pictures: a frame after the login's form closed, and one on level 2 before it starts.
    for (const auto& [name, frames] : {std::pair{"keys-greeting", "830"}, {"keys-level-panel", "1025"}}) {
        server = std::make_unique<ServerProcess>(dir / (std::string(name) + ".sqlite"));
        const Trace shot = play(walk, name, {"--frames", frames}, dir / name);
        const auto focus = shot.of("focus", "MenuKeys");
        ASSERT_FALSE(focus.empty()) << name;
        EXPECT_EQ(focus.back()["control"], std::string(name) == "keys-greeting" ? "LoginButton" : "Level2") << name;
    }
}

}  // namespace
