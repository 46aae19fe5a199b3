// The three endpoints against the real server binary on a loopback port, on each store.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include "http_probe.h"
#include "raw_connection.h"
#include "server/auth/password_hasher.h"
#include "server/store/user_store.h"
#include "server_process.h"
#include "temp_folder.h"
#include "test_store.h"
#include "wait_until.h"

using namespace server;

namespace {

// Ç, ğ, ı, Ş and ş take two bytes each in UTF-8, so these 12 characters are 17 bytes. Code that
// counts bytes as characters, or escapes or drops what is not ASCII, gives itself away with this
// name.
const std::string turkishName = "Çağrı Şimşek";

// Reads in binary mode, so nothing is translated on the way. A file that cannot be opened gives an
// empty string instead of an error, so a search for something that must be absent also passes when
// the file does not exist.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A server on a fresh store of the kind the test asks for.
class ServedStore : public testing::Test {
protected:
    // Each fixture answers from its own test parameter or with a fixed kind. It is asked from
    // SetUp(), not from a constructor, because only then does the call reach the derived class.
    virtual StoreKind storeKind() const = 0;

    // Called by SetUp() and again by tests that need other options or a restart. The store stays
    // the same, so the data outlives the old server. The new one may listen on another port, so
    // the probe is made anew, and port numbers or connections taken before the call no longer
    // apply.
    void start(const std::vector<std::string>& extra = {}) {
        // The old server must be gone before the new one starts. Without this line make_unique
        // would start the second process first, and the assignment would end the first one only
        // afterwards, leaving two servers on one store for a while.
        server.reset();
        server = std::make_unique<ServerProcess>(store->address(), extra);
        probe = std::make_unique<HttpProbe>(server->port());
    }
    void SetUp() override {
        // Stands before anything is created, and directly in SetUp(): a skip in gtest returns from
        // the function it is written in, and the test body is then not run, so it does not meet
        // the null pointers.
        SKIP_WITHOUT_POSTGRES(storeKind());
        store = std::make_unique<TestStore>(storeKind());
        start();
    }

    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. A body that is not JSON makes parse throw, which
    // gtest reports as a failure of the test.
    nlohmann::json board() const {
        const auto reply = probe->get("/getScore.php");
        EXPECT_EQ(reply.status, 200);
        return nlohmann::json::parse(reply.body);
    }

    // The board as (name, score) pairs, in its order.
    std::vector<std::pair<std::string, long>> ranking() const {
        std::vector<std::pair<std::string, long>> rows;
        for (const auto& row : board()) {
            // get<long>() would quietly turn 1.5 into 1, so the type is checked separately. A
            // missing key makes at() throw.
            EXPECT_TRUE(row.at("score").is_number_integer());
            rows.emplace_back(row.at("userName").get<std::string>(), row.at("score").get<long>());
        }
        return rows;
    }

    // Members are destroyed in reverse order: the probe, then the server process, then the store
    // it works on. Moving the store below the server would take the store away under a running
    // process.
    std::unique_ptr<TestStore> store;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<HttpProbe> probe;
};

// Every TEST_P of this fixture runs once for each store kind, on a store and a server of its own,
// so account numbers and board contents do not carry over from one test to the next.
class Endpoints : public ServedStore, public testing::WithParamInterface<StoreKind> {
protected:
    StoreKind storeKind() const override { return GetParam(); }
};

// gtest puts this after the test's name in place of a bare index. It accepts only letters, digits
// and underscores there, and each name must be unique within the instantiation.
std::string storeTestName(const testing::TestParamInfo<StoreKind>& info) { return storeName(info.param); }

INSTANTIATE_TEST_SUITE_P(Stores, Endpoints, testing::Values(StoreKind::sqlite, StoreKind::postgresql), storeTestName);

// Test names carry a label; gtest would otherwise print raw bytes.
std::string identifier(const std::string& label) {
    std::string id;
    // isalnum is undefined for negative values, which a plain char may hold for bytes above 127,
    // hence the cast. "name of 33 characters" becomes "name_of_33_characters". Labels that differ
    // only in punctuation would end up equal, and gtest refuses duplicate names.
    for (const char c : label) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return id;
}

using Rows = std::vector<std::pair<std::string, long>>;

// The codes are 1 for registered, 0 for a name already taken, 2 for logged in and 3 for a refused
// login. A wrong password and an unknown name get the same 3, so the reply does not tell them
// apart. The two scores of 0 at the end are listed in order of registration.
TEST_P(Endpoints, RegistrationAndLoginAnswerOneCharacterCodes) {
    const auto registered = probe->registerUser("ali", "pw");
    EXPECT_EQ(registered.status, 200);
    EXPECT_EQ(registered.body, "1");
    EXPECT_EQ(probe->registerUser("ali", "other").body, "0");
    EXPECT_EQ(probe->login("ali", "pw").body, "2");
    EXPECT_EQ(probe->login("ali", "other").body, "3");
    EXPECT_EQ(probe->login("nobody", "pw").body, "3");
    // Names are compared exactly, case included.
    EXPECT_EQ(probe->login("Ali", "pw").body, "3");
    EXPECT_EQ(probe->registerUser("Ali", "pw").body, "1");
    // A new user is on the board with score 0.
    EXPECT_EQ(ranking(), (Rows{{"ali", 0}, {"Ali", 0}}));
}

TEST_P(Endpoints, TurkishNameWorksByteForByte) {
    EXPECT_EQ(probe->registerUser(turkishName, "şifre").body, "1");
    EXPECT_EQ(probe->login(turkishName, "şifre").body, "2");
    EXPECT_EQ(probe->login("Cagri Simsek", "şifre").body, "3");
    EXPECT_EQ(probe->uploadScore(turkishName, "120").status, 200);
    const auto reply = probe->get("/getScore.php");
    EXPECT_EQ(reply.body, "[{\"userName\":\"" + turkishName + "\",\"score\":120}]");
}

TEST_P(Endpoints, SqlAndFormMetacharactersAreStoredLiterally) {
    const std::string sqlName = "' OR 1=1 --";
    // Must be decoded exactly once: a second decoding would turn %26 into & and + into a blank,
    // and the name would no longer match on the board.
    const std::string formName = "%26&=+";
    // What would end or break an element of a PostgreSQL array literal.
    const std::string arrayName = R"({"NULL",\})";
    const std::string trickyPassword = "' OR ''=' %26&=";
    // bob is the bystander with a known password and score. If one of the names or passwords below
    // acted as SQL, it could log in as him or change his row, and the checks on bob and on the
    // final board would show it.
    ASSERT_EQ(probe->registerUser("bob", "bobpw").body, "1");
    ASSERT_EQ(probe->uploadScore("bob", "50").status, 200);
    EXPECT_EQ(probe->registerUser(sqlName, trickyPassword).body, "1");
    EXPECT_EQ(probe->registerUser(formName, trickyPassword).body, "1");
    EXPECT_EQ(probe->registerUser(arrayName, trickyPassword).body, "1");

    EXPECT_EQ(probe->login(sqlName, trickyPassword).body, "2");
    EXPECT_EQ(probe->login(formName, trickyPassword).body, "2");
    EXPECT_EQ(probe->login(sqlName, "x' OR '1'='1").body, "3");
    EXPECT_EQ(probe->login("bob", trickyPassword).body, "3");
    EXPECT_EQ(probe->login("bob", "bobpw").body, "2");

    EXPECT_EQ(probe->uploadScore(sqlName, "10").status, 200);
    EXPECT_EQ(probe->uploadScore(formName, "5").status, 200);
    EXPECT_EQ(probe->uploadScore(arrayName, "7").status, 200);
    // The four scores differ, so the expected order does not depend on how ties are broken.
    EXPECT_EQ(ranking(), (Rows{{"bob", 50}, {sqlName, 10}, {arrayName, 7}, {formName, 5}}));
}

// The pairs are the score sent and the score that must then stand: 100 is kept, 50 leaves 100, 150
// replaces it and -5 leaves 150. A score that is too low is no error for the client; it gets the
// same 200 and empty body as a new best.
TEST_P(Endpoints, HigherScoreWinsAndUnknownNamesChangeNothing) {
    ASSERT_EQ(probe->registerUser("ayse", "pw").body, "1");
    for (const auto& [sent, kept] :
         std::vector<std::pair<const char*, long>>{{"100", 100}, {"50", 100}, {"150", 150}, {"-5", 150}}) {
        const auto reply = probe->uploadScore("ayse", sent);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "");
        EXPECT_EQ(ranking(), (Rows{{"ayse", kept}})) << "after sending " << sent;
    }
    // A stranger has no token to send; a game that nobody logged into sends an empty name.
    EXPECT_EQ(probe->uploadScore("stranger", "999").status, 403);
    // An empty name is answered with 200 and stores nothing, whereas a name without a valid token
    // gets 403.
    EXPECT_EQ(probe->uploadScore("", "999").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"ayse", 150}}));
}

// Its issue time, a dot and the MAC in hex.
bool isTimedToken(const std::string& token) {
    // The part before the dot must be one or more digits, and exactly 64 lower-case hex digits
    // must follow. "12." with 64 hex digits is 67 characters, and 67 - 2 - 1 = 64 passes. A second
    // dot fails, as it is not a hex digit. Only the shape is checked here, not whether the server
    // would accept the token.
    const std::size_t dot = token.find('.');
    return dot != std::string::npos && dot > 0 && token.find_first_not_of("0123456789") == dot &&
           token.size() - dot - 1 == 64 && token.find_first_not_of("0123456789abcdef", dot + 1) == std::string::npos;
}

TEST_P(Endpoints, SuccessfulRegistrationAndLoginCarryTheNamesScoreToken) {
    const auto registered = probe->registerUser("ali", "pw");
    ASSERT_EQ(registered.body, "1");
    EXPECT_TRUE(isTimedToken(registered.token)) << registered.token;
    const auto loggedIn = probe->login("ali", "pw");
    EXPECT_TRUE(isTimedToken(loggedIn.token)) << loggedIn.token;
    // The tokens are passed explicitly here, so that it is certain which of the two is being
    // tried. The scores rise from 5 to 6, and the same token that works for ali is refused for
    // veli.
    EXPECT_EQ(probe->uploadScore("ali", "5", loggedIn.token).status, 200);
    EXPECT_EQ(probe->uploadScore("ali", "6", registered.token).status, 200) << "an earlier token still holds";
    EXPECT_EQ(probe->uploadScore("veli", "5", loggedIn.token).status, 403);
    // Refusals carry none.
    for (const auto& refused :
         {probe->registerUser("ali", "pw"), probe->login("ali", "wrong"), probe->login("nobody", "pw")}) {
        EXPECT_EQ(refused.token, "") << refused.body;
    }
}

TEST_P(Endpoints, AnUploadWithoutTheTokenOfItsNameIsRefusedAndNothingStored) {
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    ASSERT_EQ(probe->registerUser("veli", "pw").body, "1");
    std::string altered = probe->tokenOf("ali");
    // Swaps the last hex digit for one that is certainly different: 0 becomes 1, and anything else
    // becomes 0. The shape stays valid, so only a check of the MAC itself can refuse it.
    altered.back() = altered.back() == '0' ? '1' : '0';
    const struct {
        const char* label;
        std::optional<std::string> token;
    } forged[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"one digit changed", altered},
        {"another user's", probe->tokenOf("veli")},
        {"cut short", probe->tokenOf("ali").substr(0, 32)},
        {"not hex", std::string(64, 'z')},
    };
    // Each attempt sends 500, so a single one that got through would show on the board below. The
    // same 500 with the right token is accepted afterwards, which proves that it was the token and
    // not the score that was refused.
    for (const auto& upload : forged) {
        const auto reply = probe->uploadScore("ali", "500", upload.token);
        EXPECT_EQ(reply.status, 403) << upload.label;
        EXPECT_EQ(reply.body, "") << upload.label;
    }
    EXPECT_EQ(ranking(), (Rows{{"ali", 0}, {"veli", 0}}));
    EXPECT_EQ(probe->uploadScore("ali", "500").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"ali", 500}, {"veli", 0}}));
}

TEST_P(Endpoints, TokensOfAReplacedSecretAreRefusedUntilTheNextLogin) {
    // The path is worked out from the store's address, so the test finds the very file that the
    // server was started with, before and after the restart.
    const auto secret = ServerProcess::tokenSecretFor(store->address());
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    // Kept in a variable because the login further down brings a new token for the same name. The
    // old one is needed for the refused upload and for the comparison.
    const std::string old = probe->tokenOf("ali");
    ASSERT_EQ(probe->uploadScore("ali", "10").status, 200);
    EXPECT_EQ(std::filesystem::status(secret).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The secret is rotated: a new one is made at the next start.
    server->stop(SIGTERM);
    // Removed only once the server has ended. start() then passes the same path again, and the
    // server finds no file there and has to make a new secret.
    std::filesystem::remove(secret);
    start();
    // 20 would beat the stored 10, so the unchanged board proves the refusal. The account itself
    // is untouched by the new secret: the same password logs in and brings a token that works.
    EXPECT_EQ(probe->uploadScore("ali", "20", old).status, 403);
    EXPECT_EQ(ranking(), (Rows{{"ali", 10}}));
    ASSERT_EQ(probe->login("ali", "pw").body, "2");
    EXPECT_NE(probe->tokenOf("ali"), old);
    EXPECT_EQ(probe->uploadScore("ali", "20").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"ali", 20}}));
    // The file read here is the new secret, and the log is that of the server which made it. Its
    // first 64 characters must not appear there.
    EXPECT_EQ(server->logText().find(fileBytes(secret).substr(0, 64)), std::string::npos);
}

// A token left on a school's computer: a login elsewhere that asks for it ends every older token
// of the name, on every server of the store, while its own goes on uploading.
TEST_P(Endpoints, ALoginCanEndTheNamesOtherTokens) {
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    const std::string atSchool = probe->tokenOf("ali");
    ASSERT_EQ(probe->uploadScore("ali", "10", atSchool).status, 200);
    // Issued a second later, so that the school's is the older beyond doubt.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // This login does not ask to end the others, so the school's token must go on working. Its
    // upload of 20 beats the 10 before it and is therefore visible on the board.
    const auto keepOthers = probe->login("ali", "pw");
    ASSERT_EQ(keepOthers.body, "2");
    EXPECT_EQ(probe->uploadScore("ali", "20", atSchool).status, 200);
    EXPECT_EQ(ranking(), (Rows{{"ali", 20}})) << "a plain login ends nothing";
    // Posted by hand because the extra endOthers field is what is being tested. The token in this
    // reply is the only one that may upload from here on.
    const auto atHome = probe->postForm(
        "/setUserName.php",
        {{"userName", "ali"}, {"userPass", "pw"}, {"member", "1"}, {"userScore", "0"}, {"endOthers", "1"}});
    ASSERT_EQ(atHome.body, "2");
    // The replies are not looked at; what counts is the board. 90 would beat the 20 that stands
    // there, so the unchanged row shows that neither token stored anything.
    for (const std::string& ended : {atSchool, keepOthers.token}) probe->uploadScore("ali", "90", ended);
    EXPECT_EQ(ranking(), (Rows{{"ali", 20}}));
    EXPECT_EQ(probe->uploadScore("ali", "30", atHome.token).status, 200);
    EXPECT_EQ(ranking(), (Rows{{"ali", 30}}));
    // endOthers is a strict flag. "yes" makes the request a bad one, even though the name and
    // password are right, and is not read as either answer.
    EXPECT_EQ(
        probe
            ->postForm(
                "/setUserName.php",
                {{"userName", "ali"}, {"userPass", "pw"}, {"member", "1"}, {"userScore", "0"}, {"endOthers", "yes"}})
            .status,
        400);
}

// No token field and an empty one are treated alike and let in, as 30 and then 40 show. The option
// does not switch the check off: a token that belongs to veli is still refused for ali, and its 90
// is not stored.
TEST_P(Endpoints, UntokenedUploadsAreStoredOnlyWhenOldGamesAreLetIn) {
    start({"--accept-untokened-scores"});
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    ASSERT_EQ(probe->registerUser("veli", "pw").body, "1");
    EXPECT_EQ(probe->uploadScore("ali", "30", std::nullopt).status, 200);
    EXPECT_EQ(probe->uploadScore("ali", "40", "").status, 200);
    // A token that is there must still be the name's own.
    EXPECT_EQ(probe->uploadScore("ali", "90", probe->tokenOf("veli")).status, 403);
    EXPECT_EQ(ranking(), (Rows{{"ali", 40}, {"veli", 0}}));
}

TEST_P(Endpoints, FiveWrongPasswordsLockTheNameUntilTheWindowPasses) {
    constexpr auto window = std::chrono::seconds(5);
    start({"--lockout-window", "5"});
    ASSERT_EQ(probe->registerUser("ali", "doğru").body, "1");
    ASSERT_EQ(probe->registerUser("veli", "pw").body, "1");
    // Read before the first guess is sent, so the server cannot have begun counting earlier than
    // this. Both time checks below depend on that.
    const auto firstWrong = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(probe->login("ali", "yanlış" + std::to_string(i)).body, "3");
    const auto locked = probe->login("ali", "doğru");
    // Checked after the reply to the right password has come back. If the machine took longer than
    // the window for these logins, the lock could already have ended, and the test then says so
    // instead of blaming the lock.
    ASSERT_LT(std::chrono::steady_clock::now() - firstWrong, window) << "too slow to see the window";
    // A locked name looks just like a wrong password: status 200, code 3 and no token. The client
    // cannot tell from the reply that the password was right.
    EXPECT_EQ(locked.status, 200);
    EXPECT_EQ(locked.body, "3");
    EXPECT_EQ(locked.token, "");
    // Another name from the same address is not held back.
    EXPECT_EQ(probe->login("veli", "pw").body, "2");

    // The wait runs from the first wrong guess and not from the last, with one second to spare
    // because the server starts its count slightly after firstWrong was read. If the time has
    // already passed, sleep_until returns at once.
    std::this_thread::sleep_until(firstWrong + window + std::chrono::seconds(1));
    EXPECT_EQ(probe->login("ali", "doğru").body, "2");
}

// Four guesses go to four different names, so no name gathers more than one, while the address
// passes its limit of 3. The right password must still log in afterwards. Only the log line shows
// that the limit was reached at all.
TEST_P(Endpoints, GuessesFromOneAddressSlowItsLoginsButShutNobodyOut) {
    start({"--address-lockout", "3", "--name-lockout", "0"});
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    for (const char* name : {"a", "b", "nobody", "kimse"}) ASSERT_EQ(probe->login(name, "guess").body, "3");
    EXPECT_EQ(probe->login("ali", "pw").body, "2");
    EXPECT_NE(server->logText().find("logins from 127.0.0.1 slowed"), std::string::npos) << server->logText();
    // Registering is not a guess, and stays open.
    EXPECT_EQ(probe->registerUser("yeni", "pw").body, "1");
}

TEST_P(Endpoints, LookAlikeNamesAreOneAccountAndTurkishLettersAreNot) {
    ASSERT_EQ(probe->registerUser("Ayşe", "pw").body, "1");
    // Composed by a combining cedilla, a trailing space, a no-break space, a fullwidth A.
    for (const char* same : {"Ays\u0327e", "Ayşe ", "Ayşe\u00a0", "\uff21y\u015fe"}) {
        EXPECT_EQ(probe->registerUser(same, "other").body, "0") << same;
        EXPECT_EQ(probe->login(same, "pw").body, "2") << same;
        EXPECT_EQ(probe->uploadScore(same, "40").status, 200) << same;
    }
    // Status 400 and not code 0: such a name is refused as malformed, and no account comes of it,
    // as the board at the end shows.
    EXPECT_EQ(probe->registerUser("\u0430li", "pw").status, 400) << "Cyrillic а in a Latin name";
    EXPECT_EQ(probe->registerUser("ali\u0307", "pw").status, 400) << "a dot over the i's dot";
    for (const char* apart : {"ALI", "ALİ", "ali", "alı"})
        EXPECT_EQ(probe->registerUser(apart, "pw").body, "1") << apart;
    // The row keeps the spelling it was first registered with, whichever look-alike uploaded the
    // score. The others tie at 0 and stand in order of registration.
    EXPECT_EQ(ranking(), (Rows{{"Ayşe", 40}, {"ALI", 0}, {"ALİ", 0}, {"ali", 0}, {"alı", 0}}));
}

// Names stored before they were normalised: renamed at start unless another account has the
// new spelling; that one is reported by its id, not merged, and logs in as before.
TEST_P(Endpoints, StoredNamesAreNormalisedAtStartAndCollisionsReported) {
    // The rows are about to be written directly into the store, so the server of SetUp() is
    // stopped first.
    server.reset();
    {
        // Goes past the server, whose registration would already have normalised the names. The
        // block ends before start(), so this handle is closed by the time the new server opens the
        // store.
        const auto old = UserStore::open(store->address());
        // The hashes are made in the test's own process, which has to initialise the hasher for
        // itself.
        ASSERT_TRUE(PasswordHasher::initialise());
        // The order matters: on a fresh store the accounts are numbered 1, 2 and 3, and the log is
        // expected to name account 3. The first name has a free normal spelling, the second is
        // normal already, and the third would become the second's.
        for (const auto& [name, password] : std::vector<std::pair<std::string, std::string>>{
                 {"Ays\u0327e", "bir"}, {"Veli", "iki"}, {"Veli\u00a0", "üç"}}) {
            ASSERT_EQ(old->addUser(name, *PasswordHasher::hash(password)), UserStore::Registration::added);
        }
        old->raiseScore("Veli\u00a0", 9);
    }
    start();
    const std::string log = server->logText();
    // Only the first name is renamed, hence 1. The third is reported by number, and the check
    // after these two makes sure that the name itself stays out of the log.
    EXPECT_NE(log.find("1 stored names given their normalised spelling"), std::string::npos) << log;
    EXPECT_NE(log.find("account 3 keeps its name as it was"), std::string::npos) << log;
    EXPECT_EQ(log.find("Veli"), std::string::npos) << "no child's name in the log:\n" << log;
    EXPECT_EQ(probe->login("Ayşe", "bir").body, "2");
    EXPECT_EQ(probe->login("Veli", "iki").body, "2");
    // The stored spelling has to be found before its normalised form. Otherwise this login would
    // land on the account "Veli", whose password is a different one.
    EXPECT_EQ(probe->login("Veli\u00a0", "üç").body, "2");
    // 12 beats the 9 stored earlier. That it appears on this row while "Veli" stays at 0 shows
    // that the uploads of the two accounts are kept apart too.
    EXPECT_EQ(probe->uploadScore("Veli\u00a0", "12").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"Veli\u00a0", 12}, {"Ayşe", 0}, {"Veli", 0}}));
    // A second start finds nothing more to rename, and says so of the collision again.
    start();
    EXPECT_EQ(server->logText().find("stored names given"), std::string::npos);
    EXPECT_NE(server->logText().find("account 3 keeps its name"), std::string::npos);
}

// Five wrong guesses by a classmate lock the name, but not for the child's own game, which proves
// with its token that it has logged in as the name before.
TEST_P(Endpoints, AClassmatesGuessesDoNotLockOutTheChildsOwnDevice) {
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    // Taken before the guesses, while the name is not yet locked. Once it is, a plain login brings
    // no token, as the check below the loop shows.
    const std::string devices = probe->tokenOf("ali");
    for (int i = 0; i < 5; ++i) ASSERT_EQ(probe->login("ali", "guess" + std::to_string(i)).body, "3");
    EXPECT_EQ(probe->login("ali", "pw").body, "3") << "locked for a device without the token";
    // The token gets the login past the lock and no further: the password is still checked.
    EXPECT_EQ(probe->loginFromDevice("ali", "wrong").body, "3") << "the token alone is no password";
    const auto back = probe->loginFromDevice("ali", "pw");
    EXPECT_EQ(back.body, "2");
    EXPECT_TRUE(isTimedToken(back.token)) << back.token;
    // Another name's token proves nothing for this one.
    ASSERT_EQ(probe->registerUser("veli", "pw").body, "1");
    for (int i = 0; i < 5; ++i) ASSERT_EQ(probe->login("veli", "guess").body, "3");
    // Sends veli's right password together with ali's token. Since the password is right, only the
    // lock can be the reason for the 3, so the foreign token did not lift it.
    const auto borrowed = probe->postForm(
        "/setUserName.php",
        {{"userName", "veli"}, {"userPass", "pw"}, {"member", "1"}, {"userScore", "0"}, {"token", devices}});
    EXPECT_EQ(borrowed.body, "3");
}

// After the four uploads c and b have 30, e has 20 and a has 10, so a and the scoreless d fall
// outside the three rows.
TEST_P(Endpoints, BoardIsBestFirstTiesByWhoReachedFirstAndCapped) {
    start({"--board-size", "3"});
    for (const char* name : {"a", "b", "c", "d", "e"}) ASSERT_EQ(probe->registerUser(name, "pw").body, "1");
    // c reaches 30 before b, although b registered first.
    for (const auto& [name, score] :
         std::vector<std::pair<const char*, const char*>>{{"a", "10"}, {"c", "30"}, {"b", "30"}, {"e", "20"}}) {
        ASSERT_EQ(probe->uploadScore(name, score).status, 200);
    }
    EXPECT_EQ(ranking(), (Rows{{"c", 30}, {"b", 30}, {"e", 20}}));
    // a reaches 30 last, so it stands behind c and b, and pushes out e with 20. When e then gets
    // 31 it goes to the top and a drops off, although its score equals the two that stay.
    ASSERT_EQ(probe->uploadScore("a", "30").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"c", 30}, {"b", 30}, {"a", 30}}));
    ASSERT_EQ(probe->uploadScore("e", "31").status, 200);
    EXPECT_EQ(ranking(), (Rows{{"e", 31}, {"c", 30}, {"b", 30}}));
}

// These are the largest values that must be accepted; the table of bad requests below has their
// neighbours: 33 characters, 257 bytes, 2147483648 and -2147483649.
TEST_P(Endpoints, LimitsAreInclusive) {
    std::string longName;
    // Each ğ is two bytes, so the name has 32 characters but 64 bytes. A limit counted in bytes
    // would refuse it.
    for (int i = 0; i < 32; ++i) longName += "ğ";
    EXPECT_EQ(probe->registerUser(longName, std::string(256, 'p')).body, "1");
    EXPECT_EQ(probe->login(longName, std::string(256, 'p')).body, "2");
    EXPECT_EQ(probe->uploadScore(longName, "2147483647").status, 200);
    // The lowest int32 value is a valid score and is answered with 200, but it does not replace
    // the higher one already stored.
    EXPECT_EQ(probe->uploadScore(longName, "-2147483648").status, 200);
    EXPECT_EQ(ranking(), (Rows{{longName, 2147483647L}}));
}

struct BadRequest {
    const char* label;
    const char* path;
    std::string body;
    int status;
    // Has a default so that a row of the table states it only when the content type is itself what
    // is wrong.
    std::string contentType = "application/x-www-form-urlencoded";
};

// Test names carry the label; gtest would otherwise print the raw bytes.
void PrintTo(const BadRequest& value, std::ostream* out) { *out << value.label; }

class BadRequests : public ServedStore, public testing::WithParamInterface<std::tuple<StoreKind, BadRequest>> {
protected:
    StoreKind storeKind() const override { return std::get<0>(GetParam()); }
    const BadRequest& request() const { return std::get<1>(GetParam()); }
};

// A known user with score 0 is there first. An upload that slipped through would change that row,
// and a registration would add a second one, so the single check of the board covers both
// endpoints.
TEST_P(BadRequests, GetTheirStatusWithAnEmptyBody) {
    ASSERT_EQ(probe->registerUser("known", "pw").body, "1");
    const auto reply = probe->post(request().path, request().body, request().contentType);
    EXPECT_EQ(reply.status, request().status);
    EXPECT_EQ(reply.body, "");
    // Nothing of it reached the store.
    EXPECT_EQ(ranking(), (Rows{{"known", 0}}));
}

// The defaults make a valid registration (member 0 registers, 1 logs in), so that a row of the
// table differs from a good request in one point only.
std::string login(const std::string& name, const std::string& password, const std::string& member = "0",
                  const std::string& score = "0") {
    return HttpProbe::encode({{"userName", name}, {"userPass", password}, {"member", member}, {"userScore", score}});
}

// Leaves out the token. A well-formed upload built with it would get 403, so the 400 expected in
// the table also shows that the form is judged before the token is.
std::string upload(const std::string& name, const std::string& score) {
    return HttpProbe::encode({{"userName", name}, {"userScore", score}});
}

// Bodies such as the broken escape and the repeated field are partly written by hand, because
// encode() would produce a correct form. The two large ones carry 16 * 1024 bytes of padding on
// top of the fields, which puts them over the limit, and they get 413 instead of 400.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadRequests,
    testing::Combine(
        testing::Values(StoreKind::sqlite, StoreKind::postgresql),
        testing::Values(
            BadRequest{"missing member", "/setUserName.php",
                       HttpProbe::encode({{"userName", "x"}, {"userPass", "p"}, {"userScore", "0"}}), 400},
            BadRequest{"missing password", "/setUserName.php",
                       HttpProbe::encode({{"userName", "x"}, {"member", "0"}, {"userScore", "0"}}), 400},
            BadRequest{"missing login score", "/setUserName.php",
                       HttpProbe::encode({{"userName", "x"}, {"userPass", "p"}, {"member", "0"}}), 400},
            BadRequest{"empty name", "/setUserName.php", login("", "p"), 400},
            BadRequest{"name of 33 characters", "/setUserName.php", login(std::string(33, 'n'), "p"), 400},
            BadRequest{"control character in name", "/setUserName.php", login("a\nb", "p"), 400},
            BadRequest{"invalid utf8 name", "/setUserName.php", login("\xFF", "p"), 400},
            BadRequest{"right-to-left override in name", "/setUserName.php", login("ali\u202E321", "p"), 400},
            BadRequest{"zero-width joiner in upload name", "/updateScore.php", upload("kno\u200Dwn", "5"), 400},
            BadRequest{"password of 257 bytes", "/setUserName.php", login("x", std::string(257, 'p')), 400},
            BadRequest{"empty password", "/setUserName.php", login("x", ""), 400},
            BadRequest{"member 2", "/setUserName.php", login("x", "p", "2"), 400},
            BadRequest{"login score not a number", "/setUserName.php", login("x", "p", "0", "zero"), 400},
            BadRequest{"broken escape", "/setUserName.php", "userName=%G1&userPass=p&member=0&userScore=0", 400},
            BadRequest{"field twice", "/setUserName.php", login("x", "p") + "&userName=y", 400},
            BadRequest{"multipart body", "/setUserName.php", "--b\r\n\r\n--b--\r\n", 400,
                       "multipart/form-data; boundary=b"},
            BadRequest{"missing score", "/updateScore.php", HttpProbe::encode({{"userName", "known"}}), 400},
            BadRequest{"missing score name", "/updateScore.php", HttpProbe::encode({{"userScore", "5"}}), 400},
            BadRequest{"fraction", "/updateScore.php", upload("known", "1.5"), 400},
            BadRequest{"empty score", "/updateScore.php", upload("known", ""), 400},
            BadRequest{"score past int32", "/updateScore.php", upload("known", "2147483648"), 400},
            BadRequest{"score below int32", "/updateScore.php", upload("known", "-2147483649"), 400},
            BadRequest{"score with blank", "/updateScore.php", upload("known", " 5"), 400},
            BadRequest{"score name too long", "/updateScore.php", upload(std::string(33, 'n'), "5"), 400},
            BadRequest{"not a form", "/updateScore.php", "known", 400},
            BadRequest{"body over 16 KiB", "/updateScore.php",
                       upload("known", "5") + "&pad=" + std::string(16 * 1024, 'x'), 413},
            BadRequest{"login body over 16 KiB", "/setUserName.php",
                       login("known", "pw", "1") + "&pad=" + std::string(16 * 1024, 'x'), 413})),
    [](const testing::TestParamInfo<std::tuple<StoreKind, BadRequest>>& info) {
        // The label comes first and the store last, for example "member_2_" and then the store's
        // name. Without the store the two runs of a row would have the same name.
        return identifier(std::get<1>(info.param).label) + "_" + storeName(std::get<0>(info.param));
    });

TEST_P(Endpoints, FormJustUnderTheBodyLimitIsServed) {
    // cpp-httplib on its own refuses forms over 8 KiB; the service's limit is 16 KiB.
    ASSERT_EQ(probe->registerUser("known", "pw").body, "1");
    // The score with 12 KiB of leading zeros: the upload takes no field beyond its three.
    const auto reply = probe->post(
        "/updateScore.php", upload("known", std::string(12 * 1024, '0') + "7") + "&token=" + probe->tokenOf("known"));
    // The body is a little over 12 KiB, between the two limits, so a 200 shows that the larger one
    // is in force. The leading zeros do not count as an overflow: the score is read as 7.
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(ranking(), (Rows{{"known", 7}}));
}

// Each endpoint takes a few fields; a form of more is refused before any of it is decoded, so a
// body of thousands of tiny fields costs the io thread next to nothing.
TEST_P(Endpoints, FormsOfMoreFieldsThanTheEndpointTakesAreRefused) {
    ASSERT_EQ(probe->registerUser("known", "pw").body, "1");
    const std::string token = "&token=" + probe->tokenOf("known");
    std::string manyFields;
    // i % 10 keeps each field at four bytes, such as "&f0=", so all of them make 3845 * 4 = 15380
    // bytes. Together with the upload and its token that stays below 16 KiB. The refusal is
    // therefore about the number of fields; a larger count would bring 413 instead.
    for (int i = 0; i < 3845; ++i) manyFields += "&f" + std::to_string(i % 10) + "=";
    struct Case {
        const char* label;
        std::string path;
        std::string body;
    };
    // An upload may have three fields and a login six. The first and last case go over by exactly
    // one, with everything else valid, so that nothing but the count can be the cause.
    for (const Case& form : {
             Case{"upload and one more", "/updateScore.php", upload("known", "5") + token + "&x=1"},
             Case{"upload and thousands", "/updateScore.php", upload("known", "6") + token + manyFields},
             Case{"login and one more", "/setUserName.php",
                  HttpProbe::encode({{"userName", "known"},
                                     {"userPass", "pw"},
                                     {"member", "1"},
                                     {"userScore", "0"},
                                     {"token", probe->tokenOf("known")},
                                     {"endOthers", "0"},
                                     {"x", "1"}})},
         }) {
        EXPECT_EQ(probe->post(form.path, form.body).status, 400) << form.label;
    }
    // A login with every field it may carry is no form of too many.
    const auto full = probe->post("/setUserName.php", HttpProbe::encode({{"userName", "known"},
                                                                         {"userPass", "pw"},
                                                                         {"member", "1"},
                                                                         {"userScore", "0"},
                                                                         {"token", probe->tokenOf("known")},
                                                                         {"endOthers", "0"}}));
    EXPECT_EQ(full.status, 200);
    EXPECT_EQ(full.body, "2");
    // Still 0, so neither the 5 nor the 6 of the refused uploads was stored. The 8 that follows,
    // with the same token and only three fields, is accepted.
    EXPECT_EQ(ranking(), (Rows{{"known", 0}}));
    EXPECT_EQ(probe->post("/updateScore.php", upload("known", "8") + token).status, 200);
}

// The request is sent byte for byte over a bare socket, since an HTTP client would put together a
// proper head of its own. request must therefore include its own line ends and the blank line.
struct RawRequest {
    const char* label;
    std::string request;
    const char* statusLine;
};

// Test names carry the label; gtest would otherwise print the raw bytes.
void PrintTo(const RawRequest& value, std::ostream* out) { *out << value.label; }

// Heads are refused before any store is asked: one store is enough.
class MalformedHeads : public ServedStore, public testing::WithParamInterface<RawRequest> {
protected:
    // A fixed kind, so the parameter is left free for the request and the tests also run where
    // there is no PostgreSQL.
    StoreKind storeKind() const override { return StoreKind::sqlite; }
};

TEST_P(MalformedHeads, AreRefusedAndTheConnectionClosed) {
    RawConnection connection(server->port());
    ASSERT_TRUE(connection.send(GetParam().request));
    const std::string reply = connection.readAll(std::chrono::seconds(30));
    // Takes the reply up to the first line end. If there is none, find returns npos and the whole
    // reply is compared, so a broken or empty answer fails and is printed.
    EXPECT_EQ(reply.substr(0, reply.find("\r\n")), GetParam().statusLine) << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos);
    // The server is still serving.
    EXPECT_EQ(probe->get("/getScore.php").status, 200);
}

// Deliberately has no blank line at the end: whoever uses it adds the remaining headers and then
// closes the head.
const std::string uploadHead = "POST /updateScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Two different lengths, 3 and 30, would leave it open where the body ends and the next request
// begins; a bare line feed could pass for the end of a header in the same way. The chunked body is
// well formed but refused as well, with 413, since it does not announce its length.
INSTANTIATE_TEST_SUITE_P(
    Heads, MalformedHeads,
    testing::Values(
        RawRequest{"chunked", uploadHead + "Transfer-Encoding: chunked\r\n\r\n3\r\na=b\r\n0\r\n\r\n",
                   "HTTP/1.1 413 Payload Too Large"},
        RawRequest{"bare line feed", uploadHead + "Content-Length: 3\nX-Injected: 1\r\n\r\na=b",
                   "HTTP/1.1 400 Bad Request"},
        RawRequest{"two lengths", uploadHead + "Content-Length: 3\r\nContent-Length: 30\r\n\r\na=b",
                   "HTTP/1.1 400 Bad Request"},
        RawRequest{"no host", "GET /getScore.php HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        RawRequest{"two hosts", "GET /getScore.php HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        RawRequest{"long head", "GET /getScore.php HTTP/1.1\r\nX-Long: " + std::string(10000, 'a') + "\r\n\r\n",
                   "HTTP/1.1 431 Request Header Fields Too Large"}),
    [](const testing::TestParamInfo<RawRequest>& info) { return identifier(info.param.label); });

TEST_P(Endpoints, KeepAliveAndPipelinedRequestsAreEachAnswered) {
    ASSERT_EQ(probe->registerUser("pipe", "pw").body, "1");
    RawConnection connection(server->port());
    const std::string body =
        HttpProbe::encode({{"userName", "pipe"}, {"userScore", "42"}, {"token", probe->tokenOf("pipe")}});
    // Both requests go out in one piece, before any reply is read. The first keeps the connection
    // open, as HTTP/1.1 does by default; the second asks for it to be closed, which lets readAll()
    // reach an end.
    ASSERT_TRUE(connection.send(uploadHead + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
                                "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    const std::string reply = connection.readAll(std::chrono::seconds(30));
    // rfind with position 0 can only match at the very start, so this tests what the reply begins
    // with. The next search starts at 10, past the beginning of the first status line, and so can
    // only find a second one.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_NE(reply.find("HTTP/1.1 200 OK\r\n", 10), std::string::npos) << reply;
    // The board already has the 42, so the upload was finished before the request behind it was
    // answered.
    EXPECT_NE(reply.find("[{\"userName\":\"pipe\",\"score\":42}]"), std::string::npos) << reply;
}

TEST_P(Endpoints, PasswordsAreHashedWithArgon2idAndNeverInTheFilesOrLog) {
    const std::string password = "Pl4in-Secret-Çş";
    ASSERT_EQ(probe->registerUser(turkishName, password).body, "1");
    ASSERT_EQ(probe->login(turkishName, password).body, "2");
    ASSERT_EQ(probe->uploadScore(turkishName, "9").status, 200);
    // Puts the password where a log would most easily pick it up, in the address of the request.
    // The expected line "GET /getScore.php 200 " has the status directly after the path, so the
    // query is left out.
    ASSERT_EQ(probe->get("/getScore.php?userPass=" + password).status, 200);
    const std::string log = server->logText();
    ASSERT_EQ(server->stop(SIGKILL), 128 + SIGKILL);  // leave the WAL as it is

    if (GetParam() == StoreKind::sqlite) {
        // SQLite keeps recent writes in the -wal file and its index in -shm, so looking at the
        // main file alone could miss what was written last.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string bytes = fileBytes(store->address() + suffix);
            EXPECT_EQ(bytes.find(password), std::string::npos) << suffix;
        }
    } else {
        EXPECT_EQ(log.find(TestStore::postgresPassword()), std::string::npos) << "the database's password";
    }
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find(turkishName), std::string::npos);
    // These three show that the log was really filled. On an empty one the searches for the
    // password and the name would pass without proving anything.
    EXPECT_NE(log.find("POST /setUserName.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /updateScore.php 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /getScore.php 200 "), std::string::npos) << log;

    // The server has been killed by now, so the test opens the store itself. The returned hash is
    // checked before it is used, as there may be none for a name.
    const auto hash = UserStore::open(store->address())->passwordHash(turkishName);
    ASSERT_TRUE(hash);
    // libsodium's interactive limits: 64 MiB, two passes.
    EXPECT_EQ(hash->rfind("$argon2id$v=19$m=65536,t=2,", 0), 0u) << *hash;
}

TEST_P(Endpoints, OneLogLinePerRequest) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(probe->get("/getScore.php").status, 200);
    ASSERT_EQ(probe->uploadScore("x", "oops").status, 400);
    ASSERT_EQ(probe->get("/nothing-here").status, 404);
    const std::string log = server->logText();
    std::size_t lines = 0;
    // Each search starts one character past the last hit, so the loop counts every occurrence and
    // ends at npos.
    for (std::size_t at = log.find("GET /getScore.php 200 "); at != std::string::npos;
         at = log.find("GET /getScore.php 200 ", at + 1))
        ++lines;
    // Exact, and therefore sensitive to other requests for the board: a call of board() or
    // ranking() in this test would add a line.
    EXPECT_EQ(lines, 3u) << log;
    EXPECT_NE(log.find("POST /updateScore.php 400 "), std::string::npos) << log;
    EXPECT_NE(log.find("GET /nothing-here 404 "), std::string::npos) << log;
}

class Shutdown : public ServedStore, public testing::WithParamInterface<std::tuple<StoreKind, int>> {
protected:
    StoreKind storeKind() const override { return std::get<0>(GetParam()); }
    int signal() const { return std::get<1>(GetParam()); }
};

TEST_P(Shutdown, IsCleanAndKeepsTheData) {
    ASSERT_EQ(probe->registerUser("stays", "pw").body, "1");
    ASSERT_EQ(probe->uploadScore("stays", "33").status, 200);
    // 0 means that the server handled the signal and left by itself. Had SIGTERM simply ended it,
    // stop() would give 128 + 15 = 143.
    EXPECT_EQ(server->stop(signal()), 0);
    start();
    EXPECT_EQ(ranking(), (Rows{{"stays", 33}}));
}

// Told to stop, the server first tells the balancer's health checks, and still serves what comes
// meanwhile; then it closes the port and ends cleanly.
TEST_P(Shutdown, HealthSaysDrainingWhileRequestsAreStillServed) {
    start({"--drain-seconds", "2"});
    ASSERT_EQ(probe->registerUser("ali", "pw").body, "1");
    ASSERT_EQ(probe->get("/health").status, 200);
    // kill() and not stop(), which would wait for the end of the process, while the checks that
    // follow need it alive and draining.
    ASSERT_EQ(kill(server->pid(), signal()), 0);
    // Polled for at most one second of the two that draining lasts, so that time is left for the
    // requests below, which have to be made before the port closes.
    ASSERT_TRUE(holdsWithin(std::chrono::milliseconds(1000), [&] { return probe->get("/health").status == 503; }));
    EXPECT_EQ(probe->get("/health").body, "draining");
    EXPECT_EQ(probe->uploadScore("ali", "12").status, 200);
    EXPECT_EQ(probe->get("/getScore.php").status, 200);
    EXPECT_TRUE(listensOn(server->port()));
    EXPECT_TRUE(holdsWithin(std::chrono::milliseconds(10000), [&] { return !listensOn(server->port()); }));
    // Signal 0 sends nothing, so stop() only waits here and hands back the exit code. The one
    // signal sent above must have been enough.
    EXPECT_EQ(server->stop(0), 0) << "it ends by itself, cleanly";
    EXPECT_NE(server->logText().find("draining for 2 s"), std::string::npos) << server->logText();
    start();
    EXPECT_EQ(ranking(), (Rows{{"ali", 12}}));
}

// A load balancer sends SIGTERM to take a server out: what it has begun to receive is answered.
TEST_P(Shutdown, FinishesTheRequestInFlightAndTakesNoNewOne) {
    ASSERT_EQ(probe->registerUser("late", "pw").body, "1");
    const std::string body = upload("late", "77") + "&token=" + probe->tokenOf("late");
    RawConnection connection(server->port());
    // Announces the full length but sends only the first five bytes of the body, so the server has
    // to wait for the rest and the request stays unfinished until the test goes on.
    ASSERT_TRUE(connection.send(uploadHead + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                body.substr(0, 5)));
    // The head is in: the request is being read when the signal comes.
    ASSERT_TRUE(
        holdsWithin(std::chrono::seconds(10), [&] { return unreadBy(server->port(), connection.localPort()) == 0; }));
    ASSERT_EQ(kill(server->pid(), signal()), 0);
    // The rest of the body is held back until the port is closed. The request is then certainly
    // completed after the server stopped taking connections, and not just before.
    ASSERT_TRUE(holdsWithin(std::chrono::seconds(10), [&] { return !listensOn(server->port()); }));
    EXPECT_EQ(probe->get("/getScore.php").status, -1) << "a new connection was served after the signal";
    ASSERT_TRUE(connection.send(body.substr(5)));
    const std::string reply = connection.readAll(std::chrono::seconds(30));
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    // The client did not ask for this. The server adds it because it will take no further request
    // on this connection.
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    EXPECT_EQ(server->stop(signal()), 0);
    start();
    EXPECT_EQ(ranking(), (Rows{{"late", 77}}));
}

// Uploads answered by the store's own threads (the batch writer, PostgreSQL's batcher) are still
// on their way back when the signal comes; the server must end cleanly all the same. A reply that
// outlives the io threads touches freed memory, which ThreadSanitizer (./test) reports and which
// turns the exit code non-zero.
TEST_P(Shutdown, UnderLoadEndsCleanly) {
    constexpr int uploaders = 24;
    for (int i = 0; i < uploaders; ++i) ASSERT_EQ(probe->registerUser("n" + std::to_string(i), "pw").body, "1");
    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < uploaders; ++i) {
        // i is captured by value because the loop goes on changing it while the thread runs; the
        // other variables outlive the threads, which are joined below.
        threads.emplace_back([&, i] {
            const HttpProbe mine(server->port());
            for (int score = 1; !done.load(); ++score) {
                if (mine.uploadScore("n" + std::to_string(i), std::to_string(score)).status == 200) {
                    answered.fetch_add(1);
                } else {
                    // Once the server is gone each upload fails at once. The short pause keeps 24
                    // threads from spinning until done is set.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
        });
    }
    // The result is kept and asserted only after the join. An ASSERT that returned here would
    // destroy running threads, and std::thread then ends the whole test program.
    const bool loaded = holdsWithin(std::chrono::seconds(30), [&] { return answered.load() >= 100; });
    // done is still false, so the uploads go on while the server shuts down, which is the very
    // situation to be tested.
    const int code = server->stop(signal());
    done = true;
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(loaded);
    const std::string log = server->logText();
    const auto report = log.find("ThreadSanitizer");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(report, std::string::npos) << log.substr(report == std::string::npos ? 0 : report, 6000);
}

INSTANTIATE_TEST_SUITE_P(Signals, Shutdown,
                         testing::Combine(testing::Values(StoreKind::sqlite, StoreKind::postgresql),
                                          testing::Values(SIGTERM, SIGINT)),
                         [](const testing::TestParamInfo<std::tuple<StoreKind, int>>& info) {
                             return std::string(std::get<1>(info.param) == SIGTERM ? "SIGTERM" : "SIGINT") + "_" +
                                    storeName(std::get<0>(info.param));
                         });

TEST_P(Endpoints, HealthIsOkWhileTheStoreAnswers) {
    const auto reply = probe->get("/health");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "ok");
}

TEST(ServerTls, ServesHttpsWithTheGivenCertificate) {
    TempFolder folder;
    const auto cert = folder.path() / "cert.pem";
    const auto key = folder.path() / "key.pem";
    // The certificate is self-signed, so the client can use the same file as its authority. The
    // address is also given as subjectAltName, because the client connects to an IP address and
    // checks the certificate against it.
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "the openssl tool is not available";

    // Declared after the folder and so destroyed before it: the server has ended when the folder
    // with its database and key goes away.
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--tls-cert", cert.string(), "--tls-key", key.string()});
    httplib::SSLClient client("127.0.0.1", server.port());
    client.set_ca_cert_path(cert.c_str());
    // With checking on, the requests succeed only if the server presents the certificate it was
    // given. Without it, another certificate would pass unnoticed.
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(60, 0);
    const auto registered = client.Post(
        "/setUserName.php",
        HttpProbe::encode({{"userName", turkishName}, {"userPass", "pw"}, {"member", "0"}, {"userScore", "0"}}),
        "application/x-www-form-urlencoded");
    // The result is empty when the connection or the handshake failed, so it has to be tested
    // before -> is used on it. The error text tells such a failure from a wrong answer.
    ASSERT_TRUE(registered) << httplib::to_string(registered.error());
    EXPECT_EQ(registered->body, "1");
    const auto scores = client.Get("/getScore.php");
    ASSERT_TRUE(scores);
    EXPECT_EQ(scores->body, "[{\"userName\":\"" + turkishName + "\",\"score\":0}]");
    // Cleartext on the TLS port gets no HTTP answer.
    EXPECT_EQ(HttpProbe(server.port()).get("/getScore.php").status, -1);
}

}  // namespace
