// The trace's kinds for what a player sees change: texts, pictures, settings and web traffic,
// with secrets kept out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "app_test_files.h"
#include "engine/app/trace_writer.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

using namespace engine;
using nlohmann::json;

namespace {

// Changes texts, pictures, colours and settings and sends web requests, then reads back the JSON
// lines a TraceWriter wrote, checking both what is logged and what is kept out. Scene objects are
// followed from watchActive() on, and their changes are written as frames run; settings and
// requests reach the trace without the tests handing the writer to the store or client. lines()
// flushes the writer and returns the parsed lines of one kind, from the start of the file. So a
// later call in the same test sees the earlier lines again.
ImagePtr picture() {
    auto img = std::make_shared<Image>();
    img->width = img->height = 1;
    img->rgba = {255, 255, 255, 255};
    return img;
}

// The order of the members matters: `path` is built from `dir` and `trace` from `path`, and
// members are initialised in the order they are declared.
struct TraceKinds : testing::Test {
    apptest::TempFolder dir;
    std::string path = dir / "trace.jsonl";
    std::unique_ptr<TraceWriter> trace = std::make_unique<TraceWriter>(path);
    Scene scene;

    // The clock is shared by the whole process; each test starts it anew.
    TraceKinds() { resetTime(); }
    // The destructor's body runs before the members are destroyed, so the scene is unloaded while
    // the trace and the folder still exist.
    ~TraceKinds() override { scene.unload(); }

    GameObject& ui(const std::string& name) { return scene.createObject(name, Layer::ui); }
    void frame() { scene.frame(1 / 60.0f); }
    // The trace's lines of `kind`, without frame and time.
    std::vector<json> lines(const std::string& kind) {
        std::vector<json> out;
        // Lines may still wait in the writer's memory; without the flush the file could lack the
        // newest ones.
        if (trace) trace->flush();
        for (auto& l : apptest::readLines(path)) {
            json j = json::parse(l);
            if (j["kind"] != kind) continue;
            // Frame and time depend on when a line was written. Without them a test can compare
            // whole objects, which also catches unexpected extra members.
            j.erase("frame");
            j.erase("t");
            j.erase("kind");
            out.push_back(j);
        }
        return out;
    }
};

TEST_F(TraceKinds, TextsAreTracedAsTheFrameShowsThemAndPasswordsOnlyByTheirLength) {
    auto& label = ui("ScoreText").addComponent<UiText>();
    label.text = "Puan: 0";
    auto& name = ui("UserName").addComponent<InputField>();
    auto& pass = ui("UserPass").addComponent<InputField>();
    // Set before the text, so the field never holds the first password as an ordinary text.
    pass.password = true;
    pass.setText("eski");
    trace->watchActive(scene);
    frame();
    EXPECT_TRUE(lines("text").empty()) << "the set-up is not traced";

    // Two changes before one frame: only "Puan: 10" is shown, so "Puan: 5" must not appear. The
    // second frame() below changes nothing and must add no lines.
    label.text = "Puan: 5";
    label.text = "Puan: 10";
    name.setText("Çağrı");
    pass.setText("gizli");
    frame();
    frame();
    // The password line has a length and no "text" member; 5 is the length of "gizli".
    EXPECT_EQ(lines("text"), (std::vector<json>{{{"object", "ScoreText"}, {"text", "Puan: 10"}},
                                                {{"object", "UserName"}, {"text", "Çağrı"}},
                                                {{"object", "UserPass"}, {"length", 5}}}));

    // Made after the load: its first text counts, an empty one does not. Changes come in the
    // order of the objects.
    ui("FloatingText").addComponent<UiText>().text = "+10";
    ui("Empty").addComponent<UiText>();
    pass.setText("");
    frame();
    auto all = lines("text");
    // The three lines from before plus two new ones; "Empty" adds none.
    ASSERT_EQ(all.size(), 5u);
    // Clearing the password is a change from length 5 to 0. It comes before "+10" because UserPass
    // is the older object, although its text was set last.
    EXPECT_EQ(all[3], (json{{"object", "UserPass"}, {"length", 0}}));
    EXPECT_EQ(all[4], (json{{"object", "FloatingText"}, {"text", "+10"}}));
    // Searches the raw file and not only the "text" lines, so a password leaking through another
    // kind of line would be found too. "eski" was set before the watching began and must not
    // appear either.
    EXPECT_EQ(apptest::readFile(path).find("gizli"), std::string::npos);
    EXPECT_EQ(apptest::readFile(path).find("eski"), std::string::npos);
}

TEST_F(TraceKinds, PicturesOfImagesAndSpritesAreTracedByTheirFile) {
    GameObject& player = scene.createObject("Player");
    auto& sprite = player.addComponent<SpriteRenderer>();
    // The last member names the picture's file, and that name is what the trace reports.
    sprite.sprite = {picture(), 100, "player/girl/0/frame_00.png"};
    auto& icon = ui("Icon").addComponent<UiImage>();
    icon.sprite = {picture(), 100, "emoji:⭐"};
    trace->watchActive(scene);
    frame();
    EXPECT_TRUE(lines("image").empty());

    sprite.sprite = {picture(), 100, "player/girl/0/frame_01.png"};
    frame();
    frame();
    // A sprite without an image and one without a file name are both traced as null. The icon is
    // changed first here, yet the player's line comes first, as the lines follow the order of the
    // objects.
    icon.sprite = {};
    sprite.sprite = {picture(), 100, ""};  // made in code: no file to name
    frame();
    EXPECT_EQ(lines("image"), (std::vector<json>{{{"object", "Player"}, {"picture", "player/girl/0/frame_01.png"}},
                                                 {{"object", "Player"}, {"picture", nullptr}},
                                                 {{"object", "Icon"}, {"picture", nullptr}}}));
}

TEST_F(TraceKinds, SpriteColoursAreTracedWhenTheyChange) {
    auto& hair = scene.createObject("PlayerHair").addComponent<SpriteRenderer>();
    // Grey before the watching begins, so it counts as set-up and gives no line, unlike "Tinted",
    // which is made later.
    hair.color = {0.5f, 0.5f, 0.5f, 1};
    auto& body = scene.createObject("PlayerBody").addComponent<SpriteRenderer>();
    trace->watchActive(scene);
    frame();
    EXPECT_TRUE(lines("tint").empty()) << "the set-up is not traced";

    hair.color = {0.2f, 0.2f, 0.2f, 1};
    hair.color = {0.851f, 0.376f, 0.16862746f, 1};  // the frame shows the last one
    frame();
    frame();  // unchanged: nothing more
    body.color = {0.6666667f, 0.5f, 0.25f, 0.5f};
    // Made after the load: plain white says nothing, another colour does.
    scene.createObject("Plain").addComponent<SpriteRenderer>();
    scene.createObject("Tinted").addComponent<SpriteRenderer>().color = {1, 0, 0, 1};
    frame();
    // Colours are rounded to three decimals: 0.16862746 becomes 0.169 and 0.6666667 becomes 0.667.
    // "Plain" has no line.
    EXPECT_EQ(lines("tint"), (std::vector<json>{{{"object", "PlayerHair"}, {"color", {0.851, 0.376, 0.169, 1}}},
                                                {{"object", "PlayerBody"}, {"color", {0.667, 0.5, 0.25, 0.5}}},
                                                {{"object", "Tinted"}, {"color", {1, 0, 0, 1}}}}));
}

TEST_F(TraceKinds, SettingsWrittenAreTracedWithTheirValues) {
    // No frame runs in this test: a setting is traced when it is written, so both values of
    // "level" appear, in order.
    SettingsStore store(dir.path());
    store.setInt("level", 3);
    store.setString("userName", "ali");
    store.setInt("level", -1);
    store.setString("userPassword", "gizli");
    // The last line keeps the key "userPassword" but has no "value" at all, so a reader still sees
    // that it was written.
    EXPECT_EQ(lines("setting"), (std::vector<json>{{{"key", "level"}, {"value", 3}},
                                                   {{"key", "userName"}, {"value", "ali"}},
                                                   {{"key", "level"}, {"value", -1}},
                                                   {{"key", "userPassword"}}}));
    EXPECT_EQ(apptest::readFile(path).find("gizli"), std::string::npos);
}

TEST_F(TraceKinds, RequestsAndRepliesAreTracedWithoutHostOrSecrets) {
    HttpClient client;
    // Nobody listens on port 1: the transfer fails at once, and the reply says so with status 0.
    auto request = client.post(
        "http://127.0.0.1:1/setUserName.php?token=abc",
        {{"userName", "ali"}, {"userPass", "gizli1"}, {"member", "0"}, {"pin", "1234"}, {"PASSCODE", "gizli2"}},
        {"pin"});
    client.get("http://127.0.0.1:1/getScore.php");
    // An upper limit, so a transfer that never ends fails the test instead of hanging it; normally
    // the loop stops once nothing is in flight.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        // Transfers move on only while the client is polled, so a plain sleep would not do.
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(request->done());
    auto http = lines("http");
    // A request and a reply for each of the two calls; a failed transfer still gets its reply
    // line.
    ASSERT_EQ(http.size(), 4u);
    // Of five fields, two remain; the secret ones vanish together with their names. The path has
    // lost the host, the port and the query with its token.
    EXPECT_EQ(http[0],
              (json{{"phase", "request"},
                    {"method", "POST"},
                    {"path", "/setUserName.php"},
                    {"fields", json::array({json::array({"userName", "ali"}), json::array({"member", "0"})})}}));
    EXPECT_EQ(http[1], (json{{"phase", "request"}, {"method", "GET"}, {"path", "/getScore.php"}}));
    std::vector<json> replies{http[2], http[3]};
    EXPECT_EQ(replies,
              (std::vector<json>{{{"phase", "reply"}, {"method", "POST"}, {"path", "/setUserName.php"}, {"status", 0}},
                                 {{"phase", "reply"}, {"method", "GET"}, {"path", "/getScore.php"}, {"status", 0}}}))
        << "in either order";
    // The whole file is searched, so the secrets and the host must be absent from every kind of
    // line, replies included.
    std::string all = apptest::readFile(path);
    for (const char* secret : {"gizli1", "gizli2", "1234", "abc", "127.0.0.1"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

}  // namespace
