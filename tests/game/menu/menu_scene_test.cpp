// The real main menu, content/scenes/menu.json, drawn and played with the pointer as a child
// would: every button opens its panel and every panel closes, against the real web service. The
// pictures of the menu, the style panel, the login panel with its message, the board, the level
// choice, the certificate and the info panel are kept in the build tree (test-output/menu/).
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/input_script.h"
#include "engine/io/image_codec.h"
#include "engine/io/io_test_util.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/online/finished_levels.h"
#include "online/web_game_test.h"

namespace {

namespace fs = std::filesystem;

class MenuSceneTest : public WebGameTest {
protected:
    static void SetUpTestSuite() { board = std::make_unique<webtest::RealServer>(); }
    static void TearDownTestSuite() { board.reset(); }

    void SetUp() override {
        WebGameTest::SetUp();
        // Drawn, as on a screen: the pictures are the point, and the certificate captures it.
        startEngine(true);
        useServer(board->url());
    }
    void openMenu() {
        eng->loadScene(SceneNumbers::mainMenu);
        frames(2);
    }
    // `e` going down, then up a frame and a half later, and a few frames for what it starts.
    void downAndUp(engine::InputEvent e, engine::InputEvent::Kind up) {
        engine::InputScript script;
        script.add(e);
        e.kind = up;
        e.time = 1.5 * dt;
        script.add(e);
        eng->addInput(script);
        frames(3);
    }
    // A tap of a finger at a screen pixel.
    void tap(float x, float y) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::pointerDown;
        e.point = {x, y};
        downAndUp(e, engine::InputEvent::Kind::pointerUp);
    }
    void type(const std::string& text) {
        engine::InputScript script;
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::text;
        e.text = text;
        script.add(e);
        eng->addInput(script);
        frames(2);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    void press(engine::Key k) {
        engine::InputEvent e;
        e.key = {k, 0};
        downAndUp(e, engine::InputEvent::Kind::keyUp);
    }
    // The control the keys' focus ring is on, shown or not.
    std::string focused() {
        engine::GameObject* f = object("MenuKeys").getComponent<engine::KeyFocus>()->focused();
        return f ? f->name() : "";
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    // Kept as a test output: a person looks at these.
    void keepPicture(const std::string& name) {
        const char* build = std::getenv("BILGIYOLU_BUILD_DIR");
        const fs::path dir = fs::path(build ? build : fs::temp_directory_path().string()) / "test-output" / "menu";
        fs::create_directories(dir);
        const engine::Image shot = eng->capture();
        ASSERT_FALSE(shot.empty());
        const auto png = engine::encodePng(shot);
        std::ofstream(dir / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    // Where the menu's controls are on the 1280 x 720 screen.
    static constexpr float rowY = 575;
    static constexpr float styleX = 115, loginX = 325, boardX = 535, levelsX = 745, certificateX = 955, infoX = 1165;
    static constexpr float closeX = 1108, closeY = 92;

    iotest::TempDir home;
    iotest::ScopedEnv homeFolder{"HOME", home.path};
    iotest::ScopedEnv pictures{"XDG_PICTURES_DIR", home / "Resimler"};
    static inline std::unique_ptr<webtest::RealServer> board;
};

TEST_F(MenuSceneTest, TheMenuAndTheStylePanel) {
    openMenu();
    EXPECT_TRUE(shown("MovementGuide"));
    EXPECT_FALSE(shown("StylePanel"));
    keepPicture("menu");

    tap(styleX, rowY);
    ASSERT_TRUE(shown("StylePanel"));
    EXPECT_FALSE(shown("MenuPanel"));
    tap(985, 230);  // the boy
    EXPECT_EQ(engine::settings().getInt(SavedState::gender), 1);
    const std::string boyFirst = object("ClothPreview").getComponent<engine::SpriteRenderer>()->sprite.source;
    tap(570, 400);  // next, twice: his third clothes
    tap(570, 400);
    tap(1045, 430);  // the hair tab
    tap(570, 400);   // next, three times: hair colour 3
    tap(570, 400);
    tap(570, 400);
    keepPicture("style");
    EXPECT_EQ(engine::settings().getInt(SavedState::cloth), 2);
    EXPECT_EQ(object("HairTabMark").activeSelf(), true);
    EXPECT_EQ(object("ClothTabMark").activeSelf(), false);
    EXPECT_NE(object("ClothPreview").getComponent<engine::SpriteRenderer>()->sprite.source, boyFirst);

    tap(890, 585);  // done
    EXPECT_TRUE(shown("MenuPanel"));
    EXPECT_FALSE(shown("StylePanel"));
    EXPECT_FALSE(boyFirst.empty());
}

TEST_F(MenuSceneTest, LoginWithItsMessageAndTheScoreBoard) {
    ASSERT_EQ(board->registerUser("Zeynep", "gizli"), "1");
    board->setScore("Zeynep", 120);
    ASSERT_EQ(board->registerUser("Ömer", "gizli"), "1");
    board->setScore("Ömer", 80);
    openMenu();

    tap(loginX, rowY);
    ASSERT_TRUE(shown("LoginPanel"));
    tap(640, 232);  // the user name field
    type("Çağrı");
    tap(640, 347);  // the password field
    type("şifre1");
    keepPicture("login-form");
    tap(640, 550);  // send
    settle();
    EXPECT_TRUE(shown("WarningPanel"));
    EXPECT_EQ(text("WarningText"), "Kayıt Başarılı");
    keepPicture("login");
    tap(640, 410);  // the message's own button
    EXPECT_FALSE(shown("WarningPanel"));
    tap(closeX, closeY);
    EXPECT_FALSE(shown("LoginPanel"));

    tap(boardX, rowY);
    ASSERT_TRUE(shown("ScoreBoardPanel"));
    settle();
    EXPECT_NE(text("ScoreText").find(" . Z*******p  120\n"), std::string::npos) << text("ScoreText");
    // Her own line, logged in as she is.
    EXPECT_NE(text("ScoreText").find(" . Ç*******ı  0  ◀ sen\n"), std::string::npos) << text("ScoreText");
    EXPECT_TRUE(shown("OwnScoreLine"));
    keepPicture("board");
    tap(closeX, closeY);
    EXPECT_FALSE(shown("ScoreBoardPanel"));
}

TEST_F(MenuSceneTest, LevelsCertificateInfoAndTheDeveloperPanel) {
    engine::settings().setString(SavedState::userName, "Çağla Yıldız");
    engine::settings().setInt(SavedState::level, 5);
    engine::settings().setInt(SavedState::score, 260);
    openMenu();

    tap(levelsX, rowY);
    ASSERT_TRUE(shown("LevelPanel"));
    keepPicture("levels");
    tap(closeX, closeY);
    EXPECT_FALSE(shown("LevelPanel"));

    // Level 5 chosen is not level 5 finished.
    tap(certificateX, rowY);
    EXPECT_FALSE(shown("CertificatePanel"));
    EXPECT_TRUE(shown("SavedMessage"));
    EXPECT_EQ(text("SavedMessage"), "Sertifika için bir seviyeyi bitir");
    keepPicture("certificate-needed");

    FinishedLevels::record(2, 90);
    FinishedLevels::record(4, 230);
    tap(certificateX, rowY);
    ASSERT_TRUE(shown("CertificatePanel"));
    EXPECT_FALSE(shown("SavedMessage"));
    EXPECT_EQ(text("CertName"), "Çağla Yıldız");
    EXPECT_EQ(text("CertLevel"), "4. Seviye");
    EXPECT_EQ(text("CertScore"), "Puan: 230");
    seconds(4);
    keepPicture("certificate");
    EXPECT_FALSE(fs::exists(home / "Resimler/Sertifika")) << "saved without asking";
    EXPECT_FALSE(shown("SavedNote"));
    tap(200, 60);  // Kaydet
    EXPECT_TRUE(shown("SavedNote")) << "the words of the save stand on a card of their own, not on the frame";
    EXPECT_TRUE(fs::is_regular_file(home / "Resimler/Sertifika/4.seviye_Çağla Yıldız_sertifika.jpg"));
    EXPECT_EQ(text("SavedStatus"), "Sertifika kaydedildi");
    EXPECT_EQ(text("SavedPlace"), "~/Resimler/Sertifika");
    keepPicture("saved");
    tap(200, 60);  // again: the same file
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Resimler/Sertifika"), fs::directory_iterator()), 1);
    tap(1160, 60);  // close
    EXPECT_FALSE(shown("CertificatePanel"));

    tap(infoX, rowY);
    ASSERT_TRUE(shown("InfoPanel"));
    keepPicture("info");
    tap(closeX, closeY);
    EXPECT_FALSE(shown("InfoPanel"));

    for (int i = 0; i < 11; ++i) tap(640, 105);  // the title
    ASSERT_TRUE(shown("DeveloperPanel"));
    EXPECT_EQ(text("DeveloperText"), "Bilgi Yolu ekibi");
    keepPicture("developer");
    tap(closeX, closeY);
    EXPECT_FALSE(shown("DeveloperPanel"));
}

TEST_F(MenuSceneTest, EveryControlIsBigEnoughForAChildsFinger) {
    openMenu();
    int controls = 0;
    for (const auto& o : scene->objects()) {
        if (!o->getComponent<engine::Button>() && !o->getComponent<engine::Toggle>()) continue;
        ++controls;
        const engine::Vec2 size = o->size();
        EXPECT_GE(std::min(size.x, size.y), 96.0f) << o->name();
    }
    EXPECT_GE(controls, 30);
}

// Escape closes every panel, opened by a tap or by the keys, and the ring goes back to the button
// that opened it (the certificate and the settings included).
TEST_F(MenuSceneTest, EscapeClosesEveryPanelAndTheRingGoesBackToWhatOpenedIt) {
    FinishedLevels::record(2, 90);
    engine::settings().setString(SavedState::userName, "Çağla");  // a certificate names her
    openMenu();
    EXPECT_EQ(focused(), "PlayButton");
    const struct {
        const char* button;
        const char* panel;
    } cases[] = {{"StyleButton", "StylePanel"},
                 {"LoginButton", "LoginPanel"},
                 {"BoardButton", "ScoreBoardPanel"},
                 {"LevelsButton", "LevelPanel"},
                 {"CertificateButton", "CertificatePanel"},
                 {"InfoButton", "InfoPanel"},
                 {"SettingsButton", "SettingsPanel"}};
    for (const auto& c : cases) {
        const engine::Vec2 at = engine::uiBox(object(c.button)).center;
        tap(at.x, at.y);
        ASSERT_TRUE(shown(c.panel)) << c.panel;
        press(engine::Key::escape);
        EXPECT_FALSE(shown(c.panel)) << c.panel;
        EXPECT_EQ(focused(), c.button) << c.panel;
        // Again by keys: Enter on the ring opens it once more, and Escape closes it.
        press(engine::Key::enter);
        EXPECT_TRUE(shown(c.panel)) << c.panel;
        press(engine::Key::escape);
        EXPECT_FALSE(shown(c.panel)) << c.panel;
        EXPECT_EQ(focused(), c.button) << c.panel;
    }
}

}  // namespace
