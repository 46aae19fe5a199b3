// The certificate: the panel shows the stored name and level for three seconds and a frame, the
// screen with the panel drawn on it is saved as a JPEG in the pictures folder's Sertifika album
// (on the desktop too), under a file name no user name can break, and the menu says it was saved.
#include "game/online/certificate_manager.h"

#include <gmock/gmock.h>

#include <ctime>
#include <filesystem>

#include "engine/io/image_codec.h"
#include "engine/io/io_test_util.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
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
    void make(int level, const std::string& userName) {
        if (level) engine::settings().setInt(SavedState::level, level);
        engine::settings().setString(SavedState::userName, userName);
        load("online_certificate.json");
        frames(1);
        object("Certificate").getComponent<CertificateManager>()->downloadCertifcate();
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    bool panelShown() { return object("CertificatePanel").activeSelf(); }

    iotest::TempDir home;
    std::string pictures = home / "Resimler";
    iotest::ScopedEnv env{"XDG_PICTURES_DIR", pictures};
};

TEST_F(CertificateManagerTest, ThePanelIsCapturedAfterThreeSecondsAndSavedAsAJpeg) {
    make(3, "ali");
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(text("CertName"), "ali");
    EXPECT_EQ(text("CertLevel"), "3. Seviye");
    EXPECT_EQ(CertificateManager::imageFilename, "3.seviye_ali_sertifika.jpg");
    seconds(2.9f);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(object("SavedMessage").activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(panelShown());

    const std::string path = pictures + "/Sertifika/3.seviye_ali_sertifika.jpg";
    EXPECT_EQ(logCount("successTrue " + path), 1);
    EXPECT_TRUE(object("SavedMessage").activeSelf());
    EXPECT_EQ(text("SavedMessage"), "Sertifika kaydedildi");
    EXPECT_EQ(text("SavedPlace"), pictures + "/Sertifika");
    auto picture = engine::loadImageFile(path);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 1280);
    ASSERT_EQ(picture->height, 720);
    // The panel's green fills the corner the texts leave free: it was on screen when captured.
    const auto* corner = picture->pixel(20, 20);
    EXPECT_NEAR(corner[0], 0x20, 12);
    EXPECT_NEAR(corner[1], 0xc0, 12);
    EXPECT_NEAR(corner[2], 0x40, 12);

    object("Certificate").getComponent<CertificateManager>()->downloadCertifcate();
    EXPECT_FALSE(object("SavedMessage").activeSelf()) << "the message would be in the next picture";
    seconds(3.1f);
    EXPECT_EQ(logCount("successTrue " + pictures + "/Sertifika/3.seviye_ali_sertifika (2).jpg"), 1);
}

TEST_F(CertificateManagerTest, TheFileNameAndTheLinesFromWhatIsStored) {
    struct Case {
        int level;  // 0: none stored
        std::string userName, fileName, levelLine;
    };
    const Case cases[] = {
        {0, "", "0.seviye__sertifika.jpg", "0. Seviye"},
        {8, "Çağrı Şimşek", "8.seviye_Çağrı Şimşek_sertifika.jpg", "8. Seviye"},
        {2, "../../.ssh/x", "2.seviye_______.ssh_x_sertifika.jpg", "2. Seviye"},
        {1, "a\\b:c*d?e\"f<g>h|i\nj", "1.seviye_a_b_c_d_e_f_g_h_ij_sertifika.jpg", "1. Seviye"},
        {4, std::string(100, 'x'), "4.seviye_" + std::string(64, 'x') + "_sertifika.jpg", "4. Seviye"},
    };
    for (const auto& c : cases) {
        make(c.level, c.userName);
        EXPECT_EQ(CertificateManager::imageFilename, c.fileName) << c.userName;
        EXPECT_EQ(text("CertName"), c.userName);
        EXPECT_EQ(text("CertLevel"), c.levelLine);
        seconds(3.1f);
        EXPECT_TRUE(fs::is_regular_file(pictures + "/Sertifika/" + c.fileName)) << c.fileName;
    }
    // Every certificate is in the album and nowhere else.
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(home.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 5);
}

TEST_F(CertificateManagerTest, TheCertificateCarriesTodayAndTheBestScore) {
    engine::settings().setInt(SavedState::score, 140);
    std::time_t now = std::time(nullptr);
    std::tm before{};
    localtime_r(&now, &before);
    make(5, "Çağla");
    now = std::time(nullptr);
    std::tm after{};
    localtime_r(&now, &after);
    EXPECT_EQ(text("CertScore"), "Puan: 140");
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

TEST_F(CertificateManagerTest, AFailedSaveIsLoggedAndNotAnnounced) {
    iotest::writeFile(pictures, "a file where the folder should be");
    make(3, "ali");
    seconds(3.1f);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(logCount("successFalse " + pictures + "/Sertifika/3.seviye_ali_sertifika.jpg"), 1);
    EXPECT_FALSE(object("SavedMessage").activeSelf());
}

}  // namespace
