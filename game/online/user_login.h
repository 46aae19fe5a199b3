#pragma once
// The main menu's login panel: one form that either registers a new user name or logs in with
// an existing one, sent to the web service's /setUserName.php. A success stores the name under
// "userName" (the name the form carried, whatever the field reads by the time the reply comes),
// where the score upload and the certificate read it, and the score token the service sent for
// it under "scoreToken"; a refusal clears both. The password is only ever in the
// request body: never stored, logged or traced; the token is never logged or traced either.
// While the reply is awaited the message panel says "Gönderiliyor…" with no button to press; a
// success is shown for a moment and the form closes, and the menu greets whoever is logged in
// ("Merhaba, Çağla"), whose name the form holds when it is opened again.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class InputField;
class Toggle;
class UiText;
}  // namespace engine

class UserLogin : public engine::Instance<UserLogin> {
public:
    // The reply codes of /setUserName.php; they travel as the digit's text.
    enum userLoginValues { aldreadyExist = 0, success = 1, loginOk = 2, loginerror = 3 };

    engine::Ref<engine::InputField> userName;
    engine::Ref<engine::InputField> userPass;
    engine::ObjectRef loginPanel;
    engine::ObjectRef warningPanel;
    engine::Ref<engine::UiText> warningText;
    // Its second child (index 1) carries the caption.
    engine::Ref<engine::Toggle> memberToogle;
    // The message panel's button, hidden while nothing can be done but wait.
    engine::ObjectRef warningButton;
    // On the menu: shown with "Merhaba, <name>" while a user name is stored.
    engine::ObjectRef greeting;
    engine::Ref<engine::UiText> greetingText;

    // How long a success is shown before the form closes by itself.
    static constexpr float successSeconds = 1.5f;

    // The login panel's own open and close controls: a click, then shown or hidden.
    void loginPanelVisibilty(bool visibility);
    // Toggle on: "not a member yet", the form registers; off: it logs in.
    void memberCheck();
    // Sends the form when both fields hold something; otherwise says they may not be empty.
    void sendUserLoginData();
    // Closing the message of a success closes the whole form.
    void warningPanelVisibility(bool visibility);

    // Created: the address is the web service's base address of this run.
    void awake() override;
    // First frame: the menu greets the user stored from an earlier run.
    void start() override { greet(); }

private:
    engine::Routine _sendRequet();
    // sentName and token: the name the form carried and the token the reply gave for it.
    void userControl(const std::string& control, const std::string& sentName, const std::string& token);
    void warn(const std::string& message);
    void greet();
    engine::Routine _closeAfterSuccess();
    void closeForm();

    std::string url;
    int memberStatu = 0;
    bool sending = false;
    bool closeOnOk = false;  // the message on show is a success
};
