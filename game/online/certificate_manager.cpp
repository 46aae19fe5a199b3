#include "game/online/certificate_manager.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/gallery.h"
#include "engine/io/settings_store.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"
#include "game/core/saved_state.h"

namespace {
const bool registered = engine::registerComponent<CertificateManager>("CertificateManager", [](auto& t) {
    t.field("panel", &CertificateManager::panel);
    t.field("certName", &CertificateManager::certName);
    t.field("certLevel", &CertificateManager::certLevel);
    t.field("savedMessage", &CertificateManager::savedMessage);
    t.field("certDate", &CertificateManager::certDate);
    t.field("certScore", &CertificateManager::certScore);
    t.field("savedPlace", &CertificateManager::savedPlace);
    t.method("downloadCertifcate", &CertificateManager::downloadCertifcate);
});
constexpr float panelSeconds = 3.0f;
// Far below any file system's 255 bytes, Turkish letters (two bytes each) and the rest included.
constexpr std::size_t longestName = 64;
constexpr std::string_view notInFileNames = "/\\:*?\"<>|";
constexpr const char* months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                  "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// The certificate's day is the calendar's, not the game's clock: it is the one thing a child
// shows to others, and it must say when it was earned.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return "";
    return CertificateManager::certificateDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
}  // namespace

std::string CertificateManager::shownFolder(const std::string& savedPath) {
    std::string folder = std::filesystem::path(savedPath).parent_path().string();
    const char* home = std::getenv("HOME");
    const std::string prefix = home && *home ? std::string(home) + "/" : "";
    if (!prefix.empty() && folder.starts_with(prefix)) folder = "~/" + folder.substr(prefix.size());
    return folder;
}

std::string CertificateManager::certificateDate(int year, int month, int day) {
    if (month < 1 || month > 12) return "";
    return std::to_string(day) + " " + months[month - 1] + " " + std::to_string(year);
}

std::string CertificateManager::certificateFileName(int level, const std::string& userName) {
    std::string name(engine::utf8Prefix(engine::utf8Printable(userName), longestName));
    for (char& c : name)
        if (notInFileNames.find(c) != std::string_view::npos) c = '_';
    // As the gallery would make it, so that the file saved is the one named here.
    for (std::size_t at; (at = name.find("..")) != std::string::npos;) name.replace(at, 2, "__");
    return std::to_string(level) + ".seviye_" + name + "_sertifika.jpg";
}

void CertificateManager::downloadCertifcate() { startRoutine(DownloadScreenshot()); }

engine::Routine CertificateManager::DownloadScreenshot() {
    engine::SettingsStore& store = engine::settings();
    const int level = store.getInt(SavedState::level);
    const std::string userName = store.getString(SavedState::userName);
    imageFilename = certificateFileName(level, userName);
    // The last certificate's message is no part of the next one's picture.
    if (savedMessage) savedMessage->gameObject().setActive(false);
    panel->setActive(true);
    certName->text = userName;
    certLevel->text = std::to_string(level) + ". Seviye";
    if (certDate) certDate->text = today();
    if (certScore) certScore->text = "Puan: " + std::to_string(store.getInt(SavedState::score));
    co_await wait(panelSeconds);
    co_await waitEndOfFrame();
    {
        engine::Image shot = engine::captureScreen();
        // Everywhere the child gets the picture: in the gallery, or in a web build as a download.
        {
            engine::Ref<engine::UiText> message = savedMessage;
            engine::Ref<engine::UiText> place = savedPlace;
            engine::saveImageToGallery(shot, "Sertifika", imageFilename, [message, place](bool ok, std::string path) {
                engine::log(std::string("success") + (ok ? "True" : "False") + " " + path);
                if (!ok || !message) return;
                message->gameObject().setActive(true);
                message->text = "Sertifika kaydedildi";
                // Where to find it: a parent looking for the picture should not have to search.
                if (place) place->text = shownFolder(path);
            });
        }
    }
    panel->setActive(false);
}
