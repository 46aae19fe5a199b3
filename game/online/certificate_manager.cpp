#include "game/online/certificate_manager.h"

#include <string_view>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/gallery.h"
#include "engine/io/platform.h"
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
    t.method("downloadCertifcate", &CertificateManager::downloadCertifcate);
});
constexpr float panelSeconds = 3.0f;
// Far below any file system's 255 bytes, Turkish letters (two bytes each) and the rest included.
constexpr std::size_t longestName = 64;
constexpr std::string_view notInFileNames = "/\\:*?\"<>|";
}  // namespace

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
    co_await wait(panelSeconds);
    co_await waitEndOfFrame();
    {
        engine::Image shot = engine::captureScreen();
        // A web build has no gallery to keep it in; everywhere else the child gets the picture.
        if (!engine::isWebBuild()) {
            engine::Ref<engine::UiText> message = savedMessage;
            engine::saveImageToGallery(shot, "Sertifika", imageFilename, [message](bool ok, std::string path) {
                engine::log(std::string("success") + (ok ? "True" : "False") + " " + path);
                if (!ok || !message) return;
                message->gameObject().setActive(true);
                message->text = "Sertifika kaydedildi";
            });
        }
    }
    panel->setActive(false);
}
