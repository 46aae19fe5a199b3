#include "game/online/user_login.h"

#include "engine/app/server_url.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<UserLogin>("UserLogin", [](auto& t) {
    t.field("userName", &UserLogin::userName);
    t.field("userPass", &UserLogin::userPass);
    t.field("loginPanel", &UserLogin::loginPanel);
    t.field("warningPanel", &UserLogin::warningPanel);
    t.field("warningText", &UserLogin::warningText);
    t.field("memberToogle", &UserLogin::memberToogle);
    t.field("warningButton", &UserLogin::warningButton);
    t.field("greeting", &UserLogin::greeting);
    t.field("greetingText", &UserLogin::greetingText);
    t.method("loginPanelVisibilty", &UserLogin::loginPanelVisibilty);
    t.method("memberCheck", &UserLogin::memberCheck);
    t.method("sendUserLoginData", &UserLogin::sendUserLoginData);
    t.method("warningPanelVisibility", &UserLogin::warningPanelVisibility);
});
constexpr int clickSound = 1;
}  // namespace

void UserLogin::awake() { url = engine::serverUrl() + "/setUserName.php"; }

void UserLogin::loginPanelVisibilty(bool visibility) {
    SoundManager::instance->playSound(clickSound, false);
    loginPanel->setActive(visibility);
    // Who played here last: a child coming back only types the password.
    const std::string stored = engine::settings().getString(SavedState::userName);
    if (visibility && userName->text().empty() && !stored.empty()) userName->setText(stored);
}

void UserLogin::memberCheck() {
    const bool notMember = memberToogle->isOn();
    engine::GameObject* caption = memberToogle->gameObject().child(1);
    if (caption && caption->getComponent<engine::UiText>())
        caption->getComponent<engine::UiText>()->text = notMember ? "Üye Değilim" : "Üyeyim";
    memberStatu = notMember ? 0 : 1;
}

void UserLogin::sendUserLoginData() {
    // One form on its way at a time: Enter pressed again while waiting would only send it twice.
    if (sending) return;
    // Not trimmed: a name of blanks is the server's to judge.
    if (!userName->text().empty() && !userPass->text().empty()) {
        startRoutine(_sendRequet());
        return;
    }
    warn("Alanlar Boş Geçilemez");
}

void UserLogin::warningPanelVisibility(bool visibility) {
    if (!visibility && closeOnOk) {
        closeForm();
        return;
    }
    warningPanel->setActive(visibility);
}

engine::Routine UserLogin::_sendRequet() {
    const std::string sentName = userName->text();
    sending = true;
    warn("Gönderiliyor…");
    if (warningButton) warningButton->setActive(false);
    engine::FormFields fields = {{"userName", sentName},
                                 {"userPass", userPass->text()},
                                 {"member", std::to_string(memberStatu)},
                                 {"userScore", "0"}};
    // Logging in again, the token of the last login as this name shows the service that this
    // device has known the password: a lock that a classmate's guesses put on the name does not
    // hold for it.
    const engine::SettingsStore& saved = engine::settings();
    if (memberStatu == 1 && saved.getString(SavedState::userName) == sentName &&
        !saved.getString(SavedState::scoreToken).empty()) {
        fields.emplace_back("token", saved.getString(SavedState::scoreToken));
    }
    auto request = engine::http().post(url, fields, {"userPass", "token"});
    co_await engine::waitHttp(request);
    sending = false;
    if (warningButton) warningButton->setActive(true);
    // Status 0: nobody answered within the client's time-out, or nobody was there at all. A
    // child pressing "send" again and again at a silent screen deserves to be told.
    if (request->status() == 0) {
        engine::log("setUserName: the web service could not be reached");
        warn("Sunucuya ulaşılamadı");
        co_return;
    }
    userControl(request->text(), sentName, request->header("X-Score-Token"));
}

void UserLogin::userControl(const std::string& control, const std::string& sentName, const std::string& token) {
    engine::log(control);
    engine::SettingsStore& store = engine::settings();
    if (control == "0") {
        warn("Bu Kullanıcı Adı Kullanılıyor");
        store.setString(SavedState::userName, "");
        store.setString(SavedState::scoreToken, "");
    } else if (control == "1" || control == "2") {
        warn(control == "1" ? "Kayıt Başarılı" : "Giriş Başarılı");
        // The name the service confirmed, not the field as it reads now: a child who typed on while
        // the reply was on its way would otherwise be stored as someone the service never knew,
        // and every later upload would be refused. The token vouches for that same name.
        store.setString(SavedState::userName, sentName);
        store.setString(SavedState::scoreToken, token);
        engine::log("user name : " + store.getString(SavedState::userName));
        closeOnOk = true;
        startRoutine(_closeAfterSuccess());
    } else if (control == "3") {
        warn("Bilgiler Hatalı");
        store.setString(SavedState::userName, "");
        store.setString(SavedState::scoreToken, "");
    } else {
        // Nothing to tell: the form is as it was before it was sent.
        warningPanel->setActive(false);
    }
    greet();
}

engine::Routine UserLogin::_closeAfterSuccess() {
    co_await wait(successSeconds);
    if (closeOnOk) closeForm();
}

void UserLogin::closeForm() {
    closeOnOk = false;
    warningPanel->setActive(false);
    loginPanel->setActive(false);
    // Nobody's password waits in a closed form.
    userPass->setText("");
}

void UserLogin::greet() {
    const std::string name = engine::settings().getString(SavedState::userName);
    if (greeting) greeting->setActive(!name.empty());
    if (greetingText) greetingText->text = name.empty() ? "" : "Merhaba, " + name;
}

void UserLogin::warn(const std::string& message) {
    closeOnOk = false;
    warningPanel->setActive(true);
    warningText->text = message;
}
