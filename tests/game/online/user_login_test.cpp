// The login panel against the real web service and against a scripted one: registration, login,
// refusals that log the stored user out, replies that match no code, and a service that is dead
// or never answers. The password reaches the server and nothing else.
#include "game/online/user_login.h"

#include <fstream>
#include <iterator>

#include "engine/core/object.h"
#include "engine/io/settings_store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "online/web_game_test.h"

namespace {

// Each test loads the login scene with open(), then goes through fill(), send() and settle(), and
// reads the outcome from the warning panel, the stored settings, the log and the traced forms.
class UserLoginTest : public WebGameTest {
protected:
    // One real service lasts for the whole suite, so a name registered in one test is still taken
    // in the next.
    static void SetUpTestSuite() { board = std::make_unique<webtest::RealServer>(); }
    static void TearDownTestSuite() { board.reset(); }

    void open(const std::string& url) {
        useServer(url);
        load("online_login.json");
        frames(1);
    }
    void fill(const std::string& name, const std::string& password) {
        field("UserNameField").setText(name);
        field("PasswordField").setText(password);
    }
    void send() { UserLogin::instance->sendUserLoginData(); }
    engine::InputField& field(const std::string& name) { return *object(name).getComponent<engine::InputField>(); }
    engine::Toggle& toggle() { return *object("MemberToggle").getComponent<engine::Toggle>(); }
    std::string caption() { return object("Caption").getComponent<engine::UiText>()->text; }
    std::string warning() { return object("WarningText").getComponent<engine::UiText>()->text; }
    bool warningShown() { return object("WarningPanel").activeSelf(); }
    // Hides the warning left by an earlier send, so that a later warningShown() can only be the
    // work of the new one.
    void warningShownOff() { object("WarningPanel").setActive(false); }
    std::string stored() { return engine::settings().getString(SavedState::userName); }
    std::string storedToken() { return engine::settings().getString(SavedState::scoreToken); }
    // Joins the bytes of every regular file under the data directory into one string, so a search
    // finds a text whichever file it was written to.
    std::string settingsFile() {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }
    // Looks in the log, the files on disk and the traced forms. The forms are searched for the
    // field's name, because encodeForm() would escape a password such as "şifre ğ" and a search
    // for the plain text would miss it.
    void expectPasswordNowhere(const std::string& password) {
        for (const auto& line : logs->lines()) EXPECT_EQ(line.find(password), std::string::npos) << line;
        EXPECT_EQ(settingsFile().find(password), std::string::npos);
        for (const auto& form : traced("/setUserName.php")) EXPECT_EQ(form.find("userPass"), std::string::npos) << form;
    }

    static inline std::unique_ptr<webtest::RealServer> board;
};

TEST_F(UserLoginTest, RegisterLogInAndTheRefusalsAgainstTheRealService) {
    open(board->url());
    struct Case {
        bool memberToggleChanged;  // false: left as the designer set it
        bool toggleOn;
        std::string name, password;
        std::string message, stored, caption, member;
    };
    const Case cases[] = {
        // Untouched, the toggle's caption says "Üyeyim", yet the first send is a registration.
        {false, true, "Çağrı Şimşek", "gizli-1", "Kayıt Başarılı", "Çağrı Şimşek", "Üyeyim", "0"},
        {false, true, "Çağrı Şimşek", "başka", "Bu Kullanıcı Adı Kullanılıyor", "", "Üyeyim", "0"},
        {true, false, "Çağrı Şimşek", "gizli-1", "Giriş Başarılı", "Çağrı Şimşek", "Üyeyim", "1"},
        // A refused login logs out the user stored before.
        {true, false, "Çağrı Şimşek", "yanlış", "Bilgiler Hatalı", "", "Üyeyim", "1"},
        {true, true, "Ayşe", "şifre ğ", "Kayıt Başarılı", "Ayşe", "Üye Değilim", "0"},
    };
    for (const auto& c : cases) {
        if (c.memberToggleChanged) {
            toggle().setIsOn(!c.toggleOn);
            toggle().setIsOn(c.toggleOn);
        }
        fill(c.name, c.password);
        warningShownOff();
        send();
        settle();
        EXPECT_TRUE(warningShown()) << c.message;
        EXPECT_EQ(warning(), c.message);
        EXPECT_EQ(stored(), c.stored) << c.message;
        // Its issue time, a dot and 64 hex digits.
        EXPECT_EQ(storedToken().size() > 64u, !c.stored.empty()) << c.message;
        if (!c.stored.empty()) {
            for (const auto& line : logs->lines()) EXPECT_EQ(line.find(storedToken()), std::string::npos) << line;
        }
        EXPECT_EQ(caption(), c.caption) << c.message;
        EXPECT_EQ(traced("/setUserName.php").back(),
                  engine::encodeForm({{"userName", c.name}, {"member", c.member}, {"userScore", "0"}}));
        if (!c.stored.empty()) {
            EXPECT_EQ(logCount("user name : " + c.stored), 1 + (c.member == "1"));
        }
    }
    EXPECT_EQ(logCount("1"), 2);
    EXPECT_EQ(logCount("2"), 1);
    for (const auto* password : {"gizli-1", "başka", "yanlış", "şifre ğ"}) expectPasswordNowhere(password);
}

TEST_F(UserLoginTest, EmptyFieldsAreRefusedAndNothingIsSent) {
    open(board->url());
    const std::pair<std::string, std::string> cases[] = {{"Elif", ""}, {"", "gizli"}, {"", ""}};
    for (const auto& [name, password] : cases) {
        warningShownOff();
        fill(name, password);
        send();
        // Read straight after send() with no frame between, so the refusal has to happen inside
        // the call.
        EXPECT_TRUE(warningShown());
        EXPECT_EQ(warning(), "Alanlar Boş Geçilemez");
    }
    settle();
    EXPECT_TRUE(traced("/setUserName.php").empty());
    // Blanks are characters: the form goes out.
    fill(" ", " ");
    // Only the sending is checked here, not what the service makes of a blank name.
    send();
    settle();
    EXPECT_EQ(traced("/setUserName.php").size(), 1u);
}

TEST_F(UserLoginTest, AReplyThatIsNoCodeShowsNothingAndKeepsTheStoredUser) {
    webtest::ScriptedServer service;
    open(service.url());
    // Near misses of the codes, such as "2\n", " 1" and "22", show that a reply must match a code
    // exactly; nothing is trimmed and no prefix counts. The two replies with status 500 must be
    // passed over in the same way.
    const webtest::ScriptedServer::Reply cases[] = {
        {"2\n"}, {" 1"}, {"loginOk"}, {"", 0, 500}, {"sunucu hatası", 0, 500}, {"22"},
    };
    // With a user stored beforehand, both a wrong logout and a wrong login as "Zeynep" would show.
    store(SavedState::userName, std::string("Elif"));
    for (const auto& reply : cases) {
        service.script("/setUserName.php", reply);
        fill("Zeynep", "gizli");
        send();
        settle();
        EXPECT_FALSE(warningShown()) << reply.body;
        EXPECT_EQ(stored(), "Elif") << reply.body;
    }
    EXPECT_EQ(logCount("2\n"), 1);
    EXPECT_EQ(logCount("loginOk"), 1);
    // The raw body on the server does carry the password, unlike the traced form. member is 0
    // because the toggle was left untouched.
    EXPECT_EQ(service.bodies("/setUserName.php").back(), "userName=Zeynep&userPass=gizli&member=0&userScore=0");
}

// The service confirmed the name the form carried: a child who edits the field while the reply
// is on its way is stored under that name, with its token, so the next upload is accepted.
TEST_F(UserLoginTest, TheNameStoredIsTheOneSentWhateverTheFieldReadsWhenTheReplyArrives) {
    webtest::ScriptedServer service;
    open(service.url());
    struct Case {
        webtest::ScriptedServer::Reply reply;
        std::string editedTo;  // "" : left alone
        std::string name, token;
    };
    const Case cases[] = {
        {{"1", 0, 200, false, "t1"}, "", "Ali", "t1"},       {{"2", 300, 200, false, "t2"}, "Ali Veli", "Ali", "t2"},
        {{"1", 300, 200, false, "t3"}, "", "Ali", "t3"},     {{"3", 300}, "Ali Veli", "", ""},
        {{"2", 300, 200, false, "t4"}, "Ayşe", "Ali", "t4"}, {{"0"}, "", "", ""},
    };
    for (const auto& c : cases) {
        service.script("/setUserName.php", c.reply);
        fill("Ali", "gizli");
        send();
        frames(2);
        if (!c.editedTo.empty()) field("UserNameField").setText(c.editedTo);
        settle();
        EXPECT_EQ(stored(), c.name) << c.reply.body << " " << c.reply.token;
        EXPECT_EQ(storedToken(), c.token) << c.reply.body << " " << c.reply.token;
    }
    EXPECT_EQ(service.bodies("/setUserName.php").at(1), "userName=Ali&userPass=gizli&member=0&userScore=0");
}

TEST_F(UserLoginTest, AServiceThatIsDeadOrNeverAnswersIsReportedAndNothingIsStored) {
    webtest::ScriptedServer silent;
    // The reply would take 2 s, well past the 0.3 s timeout set below, so to the client this
    // service never answers.
    silent.script("/setUserName.php", {"1", 2000});
    // Two ways to fail: a port where nothing listens, and a server that takes the request but
    // stays silent too long.
    const std::string services[] = {webtest::localUrl(webtest::closedPort()), silent.url()};
    for (const auto& url : services) {
        open(url);
        // The client's 15 s, shortened so the case does not sit out the full bound.
        engine::http().setTimeout(0.3);
        // Unlike a refusal by the service, a failed connection must not log the stored user out.
        store(SavedState::userName, std::string("Elif"));
        fill("Zeynep", "gizli");
        send();
        settle();
        EXPECT_TRUE(warningShown()) << url;
        EXPECT_EQ(warning(), "Sunucuya ulaşılamadı") << url;
        EXPECT_EQ(stored(), "Elif") << url;
    }
}

TEST_F(UserLoginTest, ThePanelControlsClickAndShowOrHide) {
    open(board->url());
    UserLogin::instance->loginPanelVisibilty(true);
    EXPECT_TRUE(object("LoginPanel").activeSelf());
    // Plays add up over the test: opening makes one, the warning panel none, and closing brings
    // the count to 2.
    EXPECT_EQ(plays("click"), 1);
    UserLogin::instance->warningPanelVisibility(true);
    EXPECT_TRUE(warningShown());
    UserLogin::instance->warningPanelVisibility(false);
    EXPECT_FALSE(warningShown());
    EXPECT_EQ(plays("click"), 1) << "the warning panel's own control plays nothing";
    UserLogin::instance->loginPanelVisibilty(false);
    EXPECT_FALSE(object("LoginPanel").activeSelf());
    EXPECT_EQ(plays("click"), 2);
}

// A slow reply: the form says it is on its way and offers nothing to press; a success is shown a
// moment, then the form closes, the menu greets the child, and the name waits in the form the
// next time. A refusal logs out and the greeting goes.
TEST_F(UserLoginTest, TheWaitIsShownASuccessClosesTheFormAndTheMenuGreetsWhoIsLoggedIn) {
    webtest::ScriptedServer service;
    open(service.url());
    auto shown = [&](const char* name) { return object(name).activeInHierarchy(); };
    auto greeting = [&] { return object("GreetingText").getComponent<engine::UiText>()->text; };
    EXPECT_FALSE(shown("Greeting")) << "nobody logged in yet";
    service.script("/setUserName.php", {"2", 400});
    UserLogin::instance->loginPanelVisibilty(true);
    fill("Çağla", "gizli");
    send();
    frames(3);
    EXPECT_TRUE(warningShown());
    EXPECT_EQ(warning(), "Gönderiliyor…");
    EXPECT_FALSE(shown("WarningOk")) << "nothing to press while waiting";
    send();  // Enter pressed again meanwhile
    settle();
    EXPECT_EQ(service.bodies("/setUserName.php").size(), 1u) << "sent once";
    EXPECT_EQ(warning(), "Giriş Başarılı");
    EXPECT_TRUE(shown("WarningOk"));
    EXPECT_TRUE(shown("LoginPanel")) << "the success is read first";
    EXPECT_TRUE(shown("Greeting"));
    EXPECT_EQ(greeting(), "Merhaba, Çağla");
    seconds(UserLogin::successSeconds + 0.1f);
    EXPECT_FALSE(shown("LoginPanel"));
    EXPECT_FALSE(warningShown());
    EXPECT_EQ(field("PasswordField").text(), "") << "no password waits in a closed form";

    // The next run: the menu greets her at once, and the form holds her name.
    load("online_login.json");
    frames(1);
    EXPECT_EQ(greeting(), "Merhaba, Çağla");
    EXPECT_TRUE(shown("Greeting"));
    EXPECT_EQ(field("UserNameField").text(), "");
    UserLogin::instance->loginPanelVisibilty(true);
    EXPECT_EQ(field("UserNameField").text(), "Çağla");

    // OK on a success closes the form at once; a refusal keeps it open and the greeting goes.
    service.script("/setUserName.php", {"1"});
    field("PasswordField").setText("gizli");
    send();
    settle();
    UserLogin::instance->warningPanelVisibility(false);
    EXPECT_FALSE(shown("LoginPanel"));
    UserLogin::instance->loginPanelVisibilty(true);
    service.script("/setUserName.php", {"3"});
    field("PasswordField").setText("yanlis");
    send();
    settle();
    EXPECT_EQ(warning(), "Bilgiler Hatalı");
    seconds(UserLogin::successSeconds + 0.1f);
    EXPECT_TRUE(shown("LoginPanel"));
    EXPECT_FALSE(shown("Greeting"));
}

}  // namespace
