// The score upload against the real web service on a loopback port, and a best that a down or
// failing service did not take: it stays owed and goes out again at the next level-scene start
// and the next upload occasion, until the service answers it with HTTP 200.
#include "game/online/update_score.h"

#include "game/core/saved_state.h"
#include "game/level/score.h"
#include "online/web_game_test.h"

namespace {

class UpdateScoreTest : public WebGameTest {
protected:
    static void SetUpTestSuite() { board = std::make_unique<webtest::RealServer>(); }
    static void TearDownTestSuite() { board.reset(); }

    // A child who registered on the board and played this device up to `best`.
    void loggedIn(const std::string& name, int best = 0) {
        ASSERT_EQ(board->registerUser(name, "gizli123"), "1");
        store(SavedState::userName, name);
        store(SavedState::scoreToken, board->tokenOf(name));
        store(SavedState::score, best);
    }
    void startLevel(const std::string& url, int bufferPuan = 0) {
        useServer(url);
        store(SavedState::bufferPuan, bufferPuan);
        load("score_level.json");
        frames(1);
    }
    int owed() const { return storedInt(SavedState::scoreUploadOwed); }

    static inline std::unique_ptr<webtest::RealServer> board;
};

TEST_F(UpdateScoreTest, ANewBestReachesTheBoard) {
    loggedIn("Çağrı Şimşek", 15);
    startLevel(board->url());
    Score::instance->setScore(20);
    Score::instance->setScore(5);
    Score::instance->updateScoreWebService();
    settle();
    EXPECT_EQ(board->boardScore("Çağrı Şimşek"), 25);
    EXPECT_EQ(uploads(), (std::vector<std::string>{"userName=%C3%87a%C4%9Fr%C4%B1+%C5%9Eim%C5%9Fek&userScore=25"}));
    EXPECT_EQ(logCount("SCORE : 25user name : Çağrı Şimşek"), 1);
    EXPECT_EQ(owed(), 0);
}

TEST_F(UpdateScoreTest, TheBestOfTheQuitReachesTheBoard) {
    loggedIn("Elif", 10);
    startLevel(board->url(), 30);
    quit();
    EXPECT_EQ(board->boardScore("Elif"), 30);
    EXPECT_EQ(owed(), 0) << "the reply came in while the quit waited for it";
}

TEST_F(UpdateScoreTest, TheFormIsSentAsItIsWithOrWithoutALogin) {
    struct Case {
        std::string userName;
        int score;
        std::string form;
    };
    const Case cases[] = {
        {"", 0, "userName=&userScore=0"},  // nobody logged in: still sent
        {"Ali Veli", 120, "userName=Ali+Veli&userScore=120"},
        {"Ayşe", -3, "userName=Ay%C5%9Fe&userScore=-3"},
    };
    startLevel(board->url());
    for (const auto& c : cases) {
        store(SavedState::userName, c.userName);
        UpdateScore::instance->setScore(c.score);
        settle();
        EXPECT_EQ(uploads().back(), c.form);
        EXPECT_EQ(logCount("SCORE : " + std::to_string(c.score) + "user name : " + c.userName), 1);
    }
    EXPECT_EQ(uploads().size(), 3u);
}

TEST_F(UpdateScoreTest, TheStoredTokenGoesAsTheThirdFieldAndStaysOutOfTheTraceAndLog) {
    webtest::ScriptedServer service;
    store(SavedState::userName, std::string("Deniz"));
    store(SavedState::scoreToken, std::string("0a1b2c3d"));
    startLevel(service.url());
    UpdateScore::instance->setScore(40);
    settle();
    EXPECT_EQ(service.bodies(), (std::vector<std::string>{"userName=Deniz&userScore=40&token=0a1b2c3d"}));
    EXPECT_EQ(uploads(), (std::vector<std::string>{"userName=Deniz&userScore=40"}));
    for (const auto& line : logs->lines()) EXPECT_EQ(line.find("0a1b2c3d"), std::string::npos) << line;
}

// A name stored without its token (an edit during the login, a login from before tokens, a
// settings file changed by hand) cannot put a score on the board: the best stays owed.
TEST_F(UpdateScoreTest, WithoutTheNamesOwnTokenTheBestStaysOwedAndOffTheBoard) {
    ASSERT_EQ(board->registerUser("Kerem", "gizli123"), "1");
    ASSERT_EQ(board->registerUser("Sude", "gizli123"), "1");
    for (const std::string& token : {std::string(), board->tokenOf("Sude")}) {
        store(SavedState::userName, std::string("Kerem"));
        store(SavedState::scoreToken, token);
        store(SavedState::score, 0);
        store(SavedState::scoreUploadOwed, 0);
        startLevel(board->url(), 70);
        Score::instance->updateScoreWebService();
        settle();
        EXPECT_EQ(owed(), 1);
        EXPECT_EQ(board->boardScore("Kerem"), 0);
    }
}

TEST_F(UpdateScoreTest, ABestTheServiceDidNotTakeStaysOwedAndIsNotSentByItself) {
    webtest::ScriptedServer failing;
    failing.answerWith(500);
    const std::string services[] = {webtest::localUrl(webtest::closedPort()), failing.url()};
    for (const auto& url : services) {
        SCOPED_TRACE(url);
        store(SavedState::scoreUploadOwed, 0);
        store(SavedState::score, 0);
        store(SavedState::userName, std::string("Deniz"));
        startLevel(url, 40);
        const auto before = uploads().size();
        Score::instance->updateScoreWebService();
        settle();
        EXPECT_EQ(storedInt(SavedState::score), 40) << "the best is kept on the device all the same";
        EXPECT_EQ(owed(), 1);
        seconds(5);
        settle();
        EXPECT_EQ(uploads().size(), before + 1) << "sent again only at an occasion";
    }
    EXPECT_EQ(failing.bodies(), (std::vector<std::string>{"userName=Deniz&userScore=40&token="}));
}

// Each occasion on which an owed best goes out again: the level scene's next start, a go-on or a
// lost last heart (the total no higher than the best), and the quit.
TEST_F(UpdateScoreTest, AnOwedBestGoesOutAtTheNextOccasionUntilAnswered) {
    enum class Occasion { levelStart, noNewBest, quit };
    for (Occasion occasion : {Occasion::levelStart, Occasion::noNewBest, Occasion::quit}) {
        SCOPED_TRACE(static_cast<int>(occasion));
        webtest::ScriptedServer service;
        service.answerWith(500);
        store(SavedState::scoreUploadOwed, 0);
        store(SavedState::score, 0);
        store(SavedState::userName, std::string("Deniz"));
        startLevel(service.url(), 40);
        Score::instance->updateScoreWebService();
        settle();
        ASSERT_EQ(owed(), 1);

        // Still failing: the occasion sends it, and it stays owed.
        Score::instance->updateScoreWebService();
        settle();
        EXPECT_EQ(owed(), 1);

        service.answerWith(200);
        switch (occasion) {
            case Occasion::levelStart:
                startLevel(service.url());
                settle();
                break;
            case Occasion::noNewBest:
                Score::instance->updateScoreWebService();
                settle();
                break;
            case Occasion::quit:
                quit();
                break;
        }
        EXPECT_EQ(service.bodies(), std::vector<std::string>(3, "userName=Deniz&userScore=40&token="));
        EXPECT_EQ(owed(), 0);
        EXPECT_EQ(storedInt(SavedState::score), 40);
        EXPECT_EQ(storedInt(SavedState::bufferPuan), 0);
        if (occasion == Occasion::quit) return;  // the engine has ended

        // Settled: the next occasion sends nothing.
        Score::instance->updateScoreWebService();
        settle();
        EXPECT_EQ(service.bodies().size(), 3u);
    }
}

TEST_F(UpdateScoreTest, AnOwedBestAlreadyOnItsWayIsNotSentTwice) {
    webtest::ScriptedServer service;
    store(SavedState::userName, std::string("Deniz"));
    store(SavedState::score, 40);
    store(SavedState::scoreUploadOwed, 1);
    startLevel(service.url());  // its first frame sends the owed best; the answer is not in yet
    ASSERT_EQ(engine::http().inFlight(), 1);
    Score::instance->updateScoreWebService();
    settle();
    EXPECT_EQ(service.bodies(), (std::vector<std::string>{"userName=Deniz&userScore=40&token="}));
    EXPECT_EQ(owed(), 0);
}

TEST_F(UpdateScoreTest, ABestOwedWhileTheServiceWasDownReachesTheBoardAtTheNextStart) {
    loggedIn("Zeynep");
    startLevel(webtest::localUrl(webtest::closedPort()), 55);
    Score::instance->updateScoreWebService();
    settle();
    ASSERT_EQ(owed(), 1);
    EXPECT_EQ(board->boardScore("Zeynep"), 0);

    startLevel(board->url());  // the service is back
    settle();
    EXPECT_EQ(board->boardScore("Zeynep"), 55);
    EXPECT_EQ(owed(), 0);
}

TEST_F(UpdateScoreTest, OnlyAnAnswerToTheStoredBestSettlesIt) {
    loggedIn("Mert", 60);
    startLevel(board->url());
    // The upload of 60 is still on its way when an older, lower one comes back with 200.
    store(SavedState::scoreUploadOwed, 1);
    UpdateScore::instance->setScore(50);
    settle();
    EXPECT_EQ(owed(), 1);
    UpdateScore::instance->sendOwed();
    settle();
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(board->boardScore("Mert"), 60);
    EXPECT_EQ(storedInt(SavedState::score), 60);
}

// A web page hidden or closed may never get another frame: what is owed goes out there and then,
// and nothing else does.
TEST_F(UpdateScoreTest, AnOwedBestGoesOutWhenTheProgramIsSentAway) {
    loggedIn("Ayşe", 70);
    startLevel(board->url());
    eng->scene().notifyHidden();
    settle();
    EXPECT_TRUE(uploads().empty()) << "nothing was owed";

    store(SavedState::scoreUploadOwed, 1);
    eng->scene().notifyHidden();
    ASSERT_EQ(engine::http().inFlight(), 1) << "sent inside the call, before any frame";
    settle();
    EXPECT_EQ(board->boardScore("Ayşe"), 70);
    EXPECT_EQ(owed(), 0);
}

}  // namespace
