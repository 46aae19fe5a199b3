#pragma once
// The main menu's login panel: one form that either registers a new user name or logs in with
// an existing one, sent to the web service's /setUserName.php. A success stores the name under
// "userName" (the name the form carried, whatever the field reads by the time the reply comes),
// where the score upload and the certificate read it, and the score token the service sent for
// it under "scoreToken"; a refusal clears both. The password is only ever in the
// request body: never stored, logged or traced; the token is never logged or traced either.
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

    // The login panel's own open and close controls: a click, then shown or hidden.
    void loginPanelVisibilty(bool visibility);
    // Toggle on: "not a member yet", the form registers; off: it logs in.
    void memberCheck();
    // Sends the form when both fields hold something; otherwise says they may not be empty.
    void sendUserLoginData();
    void warningPanelVisibility(bool visibility);

    // Created: the address is the web service's base address of this run.
    void awake() override;

private:
    engine::Routine _sendRequet();
    // sentName and token: the name the form carried and the token the reply gave for it.
    void userControl(const std::string& control, const std::string& sentName, const std::string& token);
    void warn(const std::string& message);

    std::string url;
    int memberStatu = 0;
};
