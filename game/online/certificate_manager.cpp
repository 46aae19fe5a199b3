#include "game/online/certificate_manager.h"

#include <algorithm>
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
#include "game/core/sound_manager.h"
#include "game/online/finished_levels.h"

namespace {
const bool registered = engine::registerComponent<CertificateManager>("CertificateManager", [](auto& t) {
    t.field("panel", &CertificateManager::panel);
    t.field("certName", &CertificateManager::certName);
    t.field("certLevel", &CertificateManager::certLevel);
    t.field("savedMessage", &CertificateManager::savedMessage);
    t.field("certDate", &CertificateManager::certDate);
    t.field("certScore", &CertificateManager::certScore);
    t.field("savedPlace", &CertificateManager::savedPlace);
    t.field("savedStatus", &CertificateManager::savedStatus);
    t.field("savedNote", &CertificateManager::savedNote);
    t.field("panelButtons", &CertificateManager::panelButtons);
    t.field("levelBeingPlayed", &CertificateManager::levelBeingPlayed);
    t.field("levelChoice", &CertificateManager::levelChoice);
    t.method("downloadCertifcate", &CertificateManager::downloadCertifcate);
    t.method("saveCertificate", &CertificateManager::saveCertificate);
    t.method("closeCertificate", &CertificateManager::closeCertificate);
    t.method("otherLevel", &CertificateManager::otherLevel);
});
constexpr int clickSound = 1;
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

std::string CertificateManager::missingFor(bool levelFinished, bool loggedIn) {
    if (!levelFinished && !loggedIn) return "Sertifika için bir seviyeyi bitir ve giriş yap";
    if (!levelFinished) return "Sertifika için bir seviyeyi bitir";
    if (!loggedIn) return "Sertifika için önce giriş yap";
    return "";
}

int CertificateManager::certifiedLevel() const {
    if (!levelBeingPlayed) return FinishedLevels::highest();
    const int level = engine::settings().getInt(SavedState::level);
    return FinishedLevels::isFinished(level) ? level : 0;
}

void CertificateManager::tell(const std::string& message) {
    if (!savedMessage) return;
    savedMessage->gameObject().setActive(true);
    savedMessage->text = message;
}

void CertificateManager::downloadCertifcate() {
    if (SoundManager::instance) SoundManager::instance->playSound(clickSound, false);
    engine::SettingsStore& store = engine::settings();
    const int level = certifiedLevel();
    const std::string userName = store.getString(SavedState::userName);
    // A certificate certifies a level finished by a child who is named on it, or nothing at all.
    if (const std::string missing = missingFor(level > 0, !userName.empty()); !missing.empty()) {
        tell(missing);
        return;
    }
    if (savedMessage) savedMessage->gameObject().setActive(false);
    // On the menu a child with more than one level finished may pick which one to show.
    if (levelChoice) levelChoice->setActive(!levelBeingPlayed && FinishedLevels::finished().size() > 1);
    if (panelButtons) panelButtons->setActive(true);
    show(level, userName);
    panel->setActive(true);
}

void CertificateManager::otherLevel(int step) {
    if (saving || !panel->activeSelf() || levelBeingPlayed) return;
    const std::vector<int> levels = FinishedLevels::finished();
    if (levels.empty()) return;
    const auto at = std::find(levels.begin(), levels.end(), shownLevel);
    const int n = static_cast<int>(levels.size());
    const int from = at == levels.end() ? 0 : static_cast<int>(at - levels.begin());
    if (SoundManager::instance) SoundManager::instance->playSound(clickSound, false);
    show(levels[static_cast<std::size_t>(((from + step) % n + n) % n)],
         engine::settings().getString(SavedState::userName));
}

void CertificateManager::show(int level, const std::string& userName) {
    shownLevel = level;
    imageFilename = certificateFileName(level, userName);
    certName->text = userName;
    certLevel->text = std::to_string(level) + ". Seviye";
    if (certDate) certDate->text = today();
    if (certScore) certScore->text = "Puan: " + std::to_string(FinishedLevels::bestScore(level));
    if (savedStatus) savedStatus->text.clear();
    if (savedPlace) savedPlace->text.clear();
    if (savedNote) savedNote->setActive(false);
}

void CertificateManager::saveCertificate() {
    // A second press while the picture is being taken would only save it twice.
    if (saving || !panel->activeSelf()) return;
    startRoutine(DownloadScreenshot());
}

void CertificateManager::closeCertificate() {
    if (SoundManager::instance) SoundManager::instance->playSound(clickSound, false);
    if (!saving) panel->setActive(false);
}

engine::Routine CertificateManager::DownloadScreenshot() {
    saving = true;
    // The picture is of the certificate alone: its buttons and the last save's words are hidden
    // for the frame that is captured, which is drawn before the end of this frame.
    if (panelButtons) panelButtons->setActive(false);
    if (savedStatus) savedStatus->text.clear();
    if (savedPlace) savedPlace->text.clear();
    co_await waitEndOfFrame();
    {
        engine::Image shot = engine::captureScreen();
        engine::Ref<engine::UiText> status = savedStatus;
        engine::Ref<engine::UiText> place = savedPlace;
        engine::ObjectRef note = savedNote;
        // The same certificate saved again is the same picture: it replaces the file.
        engine::saveImageToGallery(
            shot, "Sertifika", imageFilename,
            [status, place, note](bool ok, std::string path) {
                engine::log(std::string("success") + (ok ? "True" : "False") + " " + path);
                if (status) status->text = ok ? "Sertifika kaydedildi" : "Sertifika kaydedilemedi";
                // Where to find it: a parent looking for the picture should not have to search.
                if (ok && place) place->text = shownFolder(path);
                if (note) note->setActive(true);
            },
            engine::GalleryExisting::replace);
    }
    if (panelButtons) panelButtons->setActive(true);
    saving = false;
}
