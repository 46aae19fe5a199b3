#pragma once
// The certificate: the certificate panel with the stored user name and level, drawn, captured
// from the screen and saved to the photo gallery, album "Sertifika". Phones and tablets keep it
// in their gallery; the desktop keeps it as a JPEG in the user's pictures folder. The panel is
// hidden again once the capture is taken, and the menu's own message label says when it was saved.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}  // namespace engine

class CertificateManager : public engine::Behaviour {
public:
    engine::ObjectRef panel;
    engine::Ref<engine::UiText> certName;
    engine::Ref<engine::UiText> certLevel;
    // Outside the panel, which is hidden by then; shown with "Sertifika kaydedildi". May be null.
    engine::Ref<engine::UiText> savedMessage;
    // A certificate carries its day and the best score too; either may be null.
    engine::Ref<engine::UiText> certDate;
    engine::Ref<engine::UiText> certScore;
    // Beside the saved message: the folder the picture went to. May be null.
    engine::Ref<engine::UiText> savedPlace;

    // The certificate being made: "<level>.seviye_<user name>_sertifika.jpg".
    static inline std::string imageFilename;

    // Starts the certificate and returns at once.
    void downloadCertifcate();

    // The file name for a level and a stored user name, the name made fit for a file name.
    static std::string certificateFileName(int level, const std::string& userName);
    // The folder of a saved file as the panel shows it, the home folder written "~".
    static std::string shownFolder(const std::string& savedPath);
    // A day as a Turkish certificate writes it: "25 Aralık 2026".
    static std::string certificateDate(int year, int month, int day);

private:
    engine::Routine DownloadScreenshot();
};
