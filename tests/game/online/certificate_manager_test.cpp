// The certificate: only for a level this device finished and a child who is logged in, and
// otherwise the control says what is missing; shown first, and saved on "Kaydet" as a JPEG in the
// pictures folder's Sertifika album (on the desktop too) without its own buttons in the picture,
// under a file name no user name can break; saving it again replaces that file.
#include "game/online/certificate_manager.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>

#include "engine/io/image_codec.h"
#include "engine/io/io_test_util.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/online/finished_levels.h"
#include "game_test.h"

namespace {

namespace fs = std::filesystem;

class CertificateManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The capture needs a drawn screen: the offscreen picture of a headless run that draws.
        startEngine(true);
        CertificateManager::imageFilename.clear();
    }
    void TearDown() override {
        CertificateManager::imageFilename.clear();
        GameTest::TearDown();
    }
    // The menu with what a device remembers: the levels it finished with their best, and a name.
    void open(std::initializer_list<std::pair<int, int>> finished, const std::string& userName) {
        for (auto [level, best] : finished) FinishedLevels::record(level, best);
        engine::settings().setString(SavedState::userName, userName);
        load("online_certificate.json");
        frames(1);
    }
    CertificateManager& certificate() { return *object("Certificate").getComponent<CertificateManager>(); }
    void press() {
        certificate().downloadCertifcate();
        frames(1);
    }
    void save() {
        certificate().saveCertificate();
        frames(1);
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    bool panelShown() { return object("CertificatePanel").activeSelf(); }
    std::vector<std::string> album() {
        std::vector<std::string> names;
        if (fs::is_directory(pictures + "/Sertifika"))
            for (const auto& e : fs::directory_iterator(pictures + "/Sertifika")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these three matters: pictures is built from home and env from pictures. As
    // members they exist before SetUp() runs, so the engine starts with the variable already set.
    iotest::TempDir home;
    std::string pictures = home / "Resimler";
    iotest::ScopedEnv env{"XDG_PICTURES_DIR", pictures};
};

TEST_F(CertificateManagerTest, WithoutAFinishedLevelOrALoggedInChildTheControlSaysWhatIsMissing) {
    struct Case {
        const char* what;
        int finishedLevel;  // 0: none
        std::string userName, message;
    };
    const Case cases[] = {
        {"a fresh device", 0, "", "Sertifika için bir seviyeyi bitir ve giriş yap"},
        {"logged in, nothing finished", 0, "ali", "Sertifika için bir seviyeyi bitir"},
        {"finished, nobody logged in", 3, "", "Sertifika için önce giriş yap"},
    };
    for (const auto& c : cases) {
        engine::settings().setInt(SavedState::finishedLevels, 0);
        // The level chosen on the menu is no level finished.
        engine::settings().setInt(SavedState::level, 5);
        if (c.finishedLevel)
            open({{c.finishedLevel, 90}}, c.userName);
        else
            open({}, c.userName);
        press();
        seconds(4);
        EXPECT_FALSE(panelShown()) << c.what;
        EXPECT_TRUE(object("SavedMessage").activeSelf()) << c.what;
        EXPECT_EQ(text("SavedMessage"), c.message) << c.what;
        EXPECT_TRUE(album().empty()) << c.what;
    }
}

TEST_F(CertificateManagerTest, TheHighestFinishedLevelIsShownAndSavedOnlyOnKaydetWithoutItsButtons) {
    open({{3, 210}, {5, 380}}, "ali");
    engine::settings().setInt(SavedState::level, 2);
    engine::settings().setInt(SavedState::score, 999);
    press();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(text("CertName"), "ali");
    EXPECT_EQ(text("CertLevel"), "5. Seviye");
    EXPECT_EQ(text("CertScore"), "Puan: 380") << "the level's best, not the device's";
    seconds(5);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(album().empty()) << "nothing saved before Kaydet";

    save();
    const std::string path = pictures + "/Sertifika/5.seviye_ali_sertifika.jpg";
    EXPECT_EQ(logCount("successTrue " + path), 1);
    EXPECT_TRUE(panelShown()) << "the child sees it was saved";
    EXPECT_TRUE(object("Controls").activeSelf());
    EXPECT_EQ(text("SavedStatus"), "Sertifika kaydedildi");
    EXPECT_EQ(text("SavedPlace"), pictures + "/Sertifika");
    auto picture = engine::loadImageFile(path);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 1280);
    ASSERT_EQ(picture->height, 720);
    // The panel's green in a free corner, and where the red save button stands: it was on screen
    // when captured, and its button was not.
    for (auto [x, y] : {std::pair{1260, 700}, std::pair{140, 60}}) {
        const auto* p = picture->pixel(x, y);
        EXPECT_NEAR(p[0], 0x20, 12) << x << "," << y;
        EXPECT_NEAR(p[1], 0xc0, 12) << x << "," << y;
        EXPECT_NEAR(p[2], 0x40, 12) << x << "," << y;
    }

    // The same certificate again: one file, the newer picture.
    fs::remove(path);
    iotest::writeFile(path, "an older certificate");
    save();
    EXPECT_EQ(album(), std::vector<std::string>{"5.seviye_ali_sertifika.jpg"});
    EXPECT_TRUE(engine::loadImageFile(path).has_value());

    certificate().closeCertificate();
    EXPECT_FALSE(panelShown());
}

TEST_F(CertificateManagerTest, TheArrowsGoRoundTheFinishedLevelsOnly) {
    open({{2, 40}, {5, 380}, {7, 510}}, "ali");
    press();
    EXPECT_TRUE(object("Choice").activeSelf());
    const std::pair<int, std::string> steps[] = {
        {1, "2. Seviye"}, {1, "5. Seviye"}, {-1, "2. Seviye"}, {-1, "7. Seviye"}};
    for (const auto& [step, line] : steps) {
        certificate().otherLevel(step);
        EXPECT_EQ(text("CertLevel"), line);
    }
    EXPECT_EQ(text("CertScore"), "Puan: 510");
    save();
    EXPECT_EQ(album(), std::vector<std::string>{"7.seviye_ali_sertifika.jpg"});

    // One level finished: nothing to choose among.
    engine::settings().setInt(SavedState::finishedLevels, 0);
    open({{4, 90}}, "ali");
    press();
    EXPECT_FALSE(object("Choice").activeSelf());
}

TEST_F(CertificateManagerTest, TheLevelEndPanelOffersTheLevelJustFinished) {
    open({{6, 500}}, "ali");
    certificate().levelBeingPlayed = true;
    engine::settings().setInt(SavedState::level, 4);
    press();
    EXPECT_FALSE(panelShown()) << "level 4 is being played, not finished";
    EXPECT_EQ(text("SavedMessage"), "Sertifika için bir seviyeyi bitir");
    FinishedLevels::record(4, 260);
    press();
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(object("SavedMessage").activeSelf());
    EXPECT_EQ(text("CertLevel"), "4. Seviye");
    EXPECT_EQ(text("CertScore"), "Puan: 260");
}

TEST_F(CertificateManagerTest, TheFileNameIsMadeFitFromTheStoredName) {
    struct Case {
        int level;
        std::string userName, fileName;
    };
    const Case cases[] = {
        {8, "Çağrı Şimşek", "8.seviye_Çağrı Şimşek_sertifika.jpg"},
        {2, "../../.ssh/x", "2.seviye_______.ssh_x_sertifika.jpg"},
        {1, "a\\b:c*d?e\"f<g>h|i\nj", "1.seviye_a_b_c_d_e_f_g_h_ij_sertifika.jpg"},
        {4, std::string(100, 'x'), "4.seviye_" + std::string(64, 'x') + "_sertifika.jpg"},
    };
    for (const auto& c : cases) {
        engine::settings().setInt(SavedState::finishedLevels, 0);
        open({{c.level, 10}}, c.userName);
        press();
        EXPECT_EQ(CertificateManager::imageFilename, c.fileName) << c.userName;
        EXPECT_EQ(text("CertName"), c.userName);
        EXPECT_EQ(text("CertLevel"), std::to_string(c.level) + ". Seviye");
        save();
        EXPECT_TRUE(fs::is_regular_file(pictures + "/Sertifika/" + c.fileName)) << c.fileName;
    }
    // Every certificate is in the album and nowhere else.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(home.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 4);
}

TEST_F(CertificateManagerTest, TheCertificateCarriesToday) {
    std::time_t now = std::time(nullptr);
    std::tm before{};
    localtime_r(&now, &before);
    open({{5, 140}}, "Çağla");
    press();
    now = std::time(nullptr);
    std::tm after{};
    localtime_r(&now, &after);
    // Either side of a midnight that falls inside the test.
    EXPECT_THAT(
        text("CertDate"),
        testing::AnyOf(CertificateManager::certificateDate(before.tm_year + 1900, before.tm_mon + 1, before.tm_mday),
                       CertificateManager::certificateDate(after.tm_year + 1900, after.tm_mon + 1, after.tm_mday)));
}

TEST(CertificateFolder, TheHomeFolderIsWrittenAsATilde) {
    iotest::ScopedEnv home{"HOME", "/home/ayse"};
    EXPECT_EQ(CertificateManager::shownFolder("/home/ayse/Resimler/Sertifika/1.seviye_a_sertifika.jpg"),
              "~/Resimler/Sertifika");
    EXPECT_EQ(CertificateManager::shownFolder("/home/ayseler/Sertifika/x.jpg"), "/home/ayseler/Sertifika");
    EXPECT_EQ(CertificateManager::shownFolder("/srv/Sertifika/x.jpg"), "/srv/Sertifika");
}

TEST(CertificateDate, DaysAreWrittenWithTheTurkishMonth) {
    struct Case {
        int year, month, day;
        std::string text;
    };
    const Case cases[] = {{2026, 12, 25, "25 Aralık 2026"},
                          {2027, 1, 1, "1 Ocak 2027"},
                          {2027, 2, 14, "14 Şubat 2027"},
                          {2027, 5, 19, "19 Mayıs 2027"},
                          {2027, 8, 30, "30 Ağustos 2027"},
                          {2027, 9, 9, "9 Eylül 2027"},
                          {2027, 11, 10, "10 Kasım 2027"},
                          {2027, 13, 1, ""},
                          {2027, 0, 1, ""}};
    for (const auto& c : cases) EXPECT_EQ(CertificateManager::certificateDate(c.year, c.month, c.day), c.text);
}

TEST_F(CertificateManagerTest, AFailedSaveIsLoggedAndSaidOnThePanel) {
    iotest::writeFile(pictures, "a file where the folder should be");
    open({{3, 50}}, "ali");
    press();
    save();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(logCount("successFalse " + pictures + "/Sertifika/3.seviye_ali_sertifika.jpg"), 1);
    EXPECT_EQ(text("SavedStatus"), "Sertifika kaydedilemedi");
    EXPECT_EQ(text("SavedPlace"), "");
}

// Settings written before the record existed read as nothing finished; a level's best only rises.
TEST_F(CertificateManagerTest, TheRecordKeepsEachFinishedLevelAndItsBest) {
    EXPECT_TRUE(FinishedLevels::finished().empty());
    EXPECT_EQ(FinishedLevels::highest(), 0);
    FinishedLevels::record(3, 120);
    FinishedLevels::record(3, 80);
    FinishedLevels::record(1, 0);
    FinishedLevels::record(0, 50);
    FinishedLevels::record(9, 50);
    EXPECT_EQ(FinishedLevels::finished(), (std::vector<int>{1, 3}));
    EXPECT_EQ(FinishedLevels::highest(), 3);
    EXPECT_EQ(FinishedLevels::bestScore(3), 120);
    EXPECT_EQ(FinishedLevels::bestScore(1), 0);
    EXPECT_EQ(FinishedLevels::bestScore(2), 0);
    EXPECT_TRUE(FinishedLevels::isFinished(1));
    EXPECT_FALSE(FinishedLevels::isFinished(8));
    EXPECT_EQ(engine::settings().getInt("finishedScore3"), 120);
}

}  // namespace
