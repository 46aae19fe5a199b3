#pragma once
// The certificate: for a level this device has finished (its eighth level point reached), with
// the logged-in child's name, the level's best total and the day. The certificate control shows
// it; "Kaydet" captures the screen with the certificate on it (its own buttons left out) and
// saves it to the photo gallery, album "Sertifika": phones and tablets keep it in their gallery,
// the desktop as a JPEG in the user's pictures folder, a web page offers it as a download.
// Saving the same certificate again replaces the file. With no level finished, or nobody logged
// in, the control says what is needed instead.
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
    // Outside the panel, beside the control: what the child still needs for a certificate.
    engine::Ref<engine::UiText> savedMessage;
    // A certificate carries its day and the level's best total too; either may be null.
    engine::Ref<engine::UiText> certDate;
    engine::Ref<engine::UiText> certScore;
    // On the panel, under the certificate: "Sertifika kaydedildi" and the folder it went to.
    // Either may be null.
    engine::Ref<engine::UiText> savedPlace;
    engine::Ref<engine::UiText> savedStatus;
    // The card the two lines above stand on, shown once a save has something to say (optional).
    engine::ObjectRef savedNote;
    // The panel's own controls ("Kaydet", close): kept out of the picture. May be null.
    engine::ObjectRef panelButtons;
    // False: the highest level finished (the menu). True: the level being played, offered by
    // the level's end panel once it is finished.
    bool levelBeingPlayed = false;
    // The arrows between the levels finished, among the panel's controls; shown on the menu when
    // more than one is. May be null.
    engine::ObjectRef levelChoice;

    // The certificate control: shows the certificate, or says what is missing.
    void downloadCertifcate();
    // "Kaydet": captures the certificate and saves it.
    void saveCertificate();
    void closeCertificate();
    // The arrows: the next (1) or the previous (-1) finished level's certificate, round the ends.
    void otherLevel(int step);

    // The file name for a level and a stored user name, the name made fit for a file name.
    static std::string certificateFileName(int level, const std::string& userName);
    // The folder of a saved file as the panel shows it, the home folder written "~".
    static std::string shownFolder(const std::string& savedPath);
    // A day as a Turkish certificate writes it: "25 Aralık 2026".
    static std::string certificateDate(int year, int month, int day);
    // What a child must still do before a certificate; "" when nothing is missing.
    static std::string missingFor(bool levelFinished, bool loggedIn);

    // The certificate on the panel: "<level>.seviye_<user name>_sertifika.jpg".
    static inline std::string imageFilename;

private:
    engine::Routine DownloadScreenshot();
    // The level the certificate is for; 0 when there is none.
    int certifiedLevel() const;
    void tell(const std::string& message);
    void show(int level, const std::string& userName);

    bool saving = false;
    int shownLevel = 0;
};
