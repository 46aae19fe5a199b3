// The score board against the real web service and a scripted one: the masked lines in the
// reply's order, a reply that takes longer than a moment (shown when it comes, within 10 s),
// broken, garbage and non-UTF-8 replies, which list nothing or stop where the list breaks, a
// service that is down, failing or silent (said so, with a retry), and the child's own line.
#include "game/online/score_board.h"

#include "engine/io/settings_store.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "online/web_game_test.h"

namespace {

// Each test points the game at a real or scripted server through open, calls ScoreBoard::instance,
// lets the replies come in with settle and then compares the whole drawn text of the board. Checks
// placed before settle see what the call itself has set; checks after it see what the reply made
// of that. Every test calls open before it touches ScoreBoard::instance. A reply scripted for
// /getScore.php has to be in place before the fetch that is meant to receive it.
class ScoreBoardTest : public WebGameTest {
protected:
    // The server is chosen before the scene loads, and one frame runs before the test goes on.
    // Calling open again loads the scene anew, which is how the tests below switch server or
    // stored user between cases.
    void open(const std::string& url) {
        useServer(url);
        load("online_score_board.json");
        frames(1);
    }
    std::string board() { return object("Lines").getComponent<engine::UiText>()->text; }
    bool shown() { return object("ScoreBoardPanel").activeSelf(); }
    bool retryShown() { return object("Retry").activeSelf(); }
};

// The mask is the first and last letter around seven asterisks, whatever the name's length, so "x"
// becomes x*******x. Ç, ş and İ take two bytes each in UTF-8, so picking the first or last byte
// would print half a letter.
TEST_F(ScoreBoardTest, TheRealServiceBoardInItsOrderWithWholeLettersAroundTheMask) {
    webtest::RealServer service;
    const std::pair<std::string, int> users[] = {{"ali", 120}, {"Çağrı İş", 300}, {"x", 5}, {"İpekş", 40}};
    for (const auto& [name, score] : users) {
        ASSERT_EQ(service.registerUser(name, "gizli123"), "1");
        service.setScore(name, score);
    }
    open(service.url());
    ScoreBoard::instance->getScores();
    EXPECT_TRUE(shown());
    EXPECT_EQ(plays("click"), 2) << "the control's click and the panel's";
    // Read before any frame has run, so getScores has to set this text itself rather than leave it
    // to a later update.
    EXPECT_EQ(board(), "Yükleniyor…");
    settle();
    EXPECT_EQ(board(), "1 . Ç*******ş  300\n2 . a*******i  120\n3 . İ*******ş  40\n4 . x*******x  5\n");
    // users() keeps the names unmasked, while the drawn lines hide them. The score is kept as
    // text, "300", even though the service was given a number.
    ASSERT_EQ(ScoreBoard::instance->users().size(), 4u);
    EXPECT_EQ(ScoreBoard::instance->users()[0].getUserName(), "Çağrı İş");
    EXPECT_EQ(ScoreBoard::instance->users()[0].getUserScore(), "300");
}

TEST_F(ScoreBoardTest, ScriptedRepliesListWhatTheyCanAndNothingElse) {
    struct Case {
        const char* what;
        std::string reply;
        std::string lines;
    };
    // A score may come as text ("5") or as a number (900); null or a nested array leaves only the
    // two blanks after the name. The 100000 nested brackets must be turned down without exhausting
    // the stack. In the control code case the literal is split after \xFF because a hex escape
    // takes in every hex digit that follows, so the 2 would join it. There the stray \xC5, the
    // line feed and \xFF drop out, leaving the name Çağ and the score 12.
    const Case cases[] = {
        {"the reply's order, whatever the scores",
         R"([{"userName":"zeki","score":"5"},{"userName":"ayla","score":900},{"userName":"Şule","score":70}])",
         "1 . z*******i  5\n2 . a*******a  900\n3 . Ş*******e  70\n"},
        {"other members ignored, a missing score ends the line after the blanks",
         R"([{"id":7,"userName":"Ece","extra":[1]},{"userName":"Naz","score":null}])",
         "1 . E*******e  \n2 . N*******z  \n"},
        {"the listing stops at a user without a name",
         R"([{"userName":"Can","score":1},{"score":2},{"userName":"Efe","score":3}])", "1 . C*******n  1\n"},
        {"an empty name stops it too", R"([{"userName":"","score":2},{"userName":"Efe","score":3}])", ""},
        {"not a list", R"({"userName":"Can","score":1})", ""},
        {"garbage", "<html>502 Bad Gateway</html>", ""},
        {"cut off", R"([{"userName":"Can","score":1},{"userNa)", ""},
        {"empty", "", ""},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), ""},
        {"a nested score is no text", R"([{"userName":"Can","score":[[[1]]]}])", "1 . C*******n  \n"},
        // A line feed or a broken byte from the server never splits a line or half a letter.
        {"control codes and bytes that are no UTF-8 are dropped",
         "[{\"userName\":\"\xC5"
         "Ça\xC4\x9F\\n\",\"score\":\"1\xFF"
         "2\"}]",
         "1 . Ç*******ğ  12\n"},
        {"a broken UTF-8 tail leaves a whole letter", "[{\"userName\":\"Ayşe\xC5\",\"score\":3}]",
         "1 . A*******e  3\n"},
    };
    webtest::ScriptedServer service;
    open(service.url());
    // All cases share one loaded scene, so an expected "" also proves that the lines of the case
    // before and the loading text are gone.
    for (const auto& c : cases) {
        service.script("/getScore.php", {c.reply});
        ScoreBoard::instance->getScores();
        settle();
        EXPECT_EQ(board(), c.lines) << c.what;
    }
}

TEST_F(ScoreBoardTest, ASlowReplyIsShownWhenItComesAndTheBoardSaysItIsLoading) {
    webtest::ScriptedServer service;
    // The last value, true, holds the reply back until release() is called, so the wait is under
    // the test's control.
    service.script("/getScore.php", {R"([{"userName":"ali","score":120}])", 0, 200, true});
    open(service.url());
    ScoreBoard::instance->getScores();
    seconds(3);
    EXPECT_EQ(board(), "Yükleniyor…");
    service.release();
    settle();
    EXPECT_EQ(board(), "1 . a*******i  120\n");
}

TEST_F(ScoreBoardTest, NoReplyWithinTenSecondsIsSaidAndALateOneIsNotListed) {
    webtest::ScriptedServer service;
    service.script("/getScore.php", {R"([{"userName":"ali","score":120}])", 0, 200, true});
    open(service.url());
    ScoreBoard::instance->getScores();
    // 9.9 s and then 0.2 s more put the two checks on either side of the 10 s limit, at 9.9 and
    // 10.1 s.
    seconds(9.9f);
    EXPECT_EQ(board(), "Yükleniyor…");
    EXPECT_FALSE(retryShown());
    seconds(0.2f);
    EXPECT_EQ(board(), "Sunucuya ulaşılamadı");
    EXPECT_TRUE(retryShown());
    EXPECT_EQ(logCount("getScore: no reply within 10 seconds"), 1);
    // The held reply is let go only after the limit has passed; its valid list must not replace
    // the message.
    service.release();
    settle();
    EXPECT_EQ(board(), "Sunucuya ulaşılamadı");
}

TEST_F(ScoreBoardTest, ADownOrFailingServiceIsSaidAndTryingAgainListsTheBoard) {
    webtest::ScriptedServer service;
    struct Case {
        const char* what;
        std::string url;
        int status;
    };
    // The HTTP status decides here, not the body: an HTML page sent with 200 leaves the board
    // empty, while one sent with 500 or 502 brings the message and the retry.
    const Case cases[] = {
        {"nobody listening", webtest::localUrl(webtest::closedPort()), 200},
        {"a failing server", service.url(), 500},
        {"a proxy without its server", service.url(), 502},
    };
    for (const auto& c : cases) {
        service.script("/getScore.php", {"<html>error</html>", 0, c.status});
        open(c.url);
        ScoreBoard::instance->getScores();
        settle();
        EXPECT_EQ(board(), "Sunucuya ulaşılamadı") << c.what;
        EXPECT_TRUE(retryShown()) << c.what;
    }
    service.script("/getScore.php", {R"([{"userName":"ali","score":120}])"});
    // Forgets the clicks of the three openings above, so the count below belongs to tryAgain
    // alone: one click, where getScores plays two.
    clearSounds();
    ScoreBoard::instance->tryAgain();
    EXPECT_FALSE(retryShown());
    EXPECT_EQ(board(), "Yükleniyor…");
    EXPECT_EQ(plays("click"), 1);
    settle();
    EXPECT_EQ(board(), "1 . a*******i  120\n");
    EXPECT_FALSE(retryShown());
}

// The logged-in child finds their line by its arrow and word, whatever colours they see, and by
// the band laid across exactly that line.
TEST_F(ScoreBoardTest, TheLoggedInChildsOwnLineIsMarked) {
    startEngine(true);
    webtest::ScriptedServer service;
    // One scripted reply answers the fetches of all five cases.
    service.script(
        "/getScore.php",
        {R"([{"userName":"zeki","score":900},{"userName":"ayla","score":70},{"userName":"Ayla","score":5}])"});
    struct Case {
        std::string userName;
        std::string lines;
        int ownLine;  // -1: no band
    };
    // The stored name must match exactly, case included: "ayla" marks the second line and leaves
    // "Ayla" on the third alone. ownLine counts from 0 while the printed numbers start at 1. An
    // empty stored name marks nobody.
    const Case cases[] = {
        {"ayla", "1 . z*******i  900\n2 . a*******a  70  ◀ sen\n3 . A*******a  5\n", 1},
        {"zeki", "1 . z*******i  900  ◀ sen\n2 . a*******a  70\n3 . A*******a  5\n", 0},
        {"Ayla", "1 . z*******i  900\n2 . a*******a  70\n3 . A*******a  5  ◀ sen\n", 2},
        {"", "1 . z*******i  900\n2 . a*******a  70\n3 . A*******a  5\n", -1},
        {"nobody", "1 . z*******i  900\n2 . a*******a  70\n3 . A*******a  5\n", -1},
    };
    for (const auto& c : cases) {
        store(SavedState::userName, c.userName);
        open(service.url());
        ScoreBoard::instance->getScores();
        settle();
        EXPECT_EQ(board(), c.lines) << c.userName;
        engine::GameObject& band = object("OwnLine");
        ASSERT_EQ(band.activeSelf(), c.ownLine >= 0) << c.userName;
        if (c.ownLine < 0) continue;
        // From the top of the drawn text, the middle of line ownLine.
        const float lineHeight = band.size().y;
        EXPECT_GT(lineHeight, 20);
        const float top = -object("Lines").getComponent<engine::UiText>()->textSize().y / 2;
        EXPECT_NEAR(band.localPosition().y - top, (c.ownLine + 0.5f) * lineHeight, 0.5f) << c.userName;
    }
}

TEST_F(ScoreBoardTest, OpeningAgainWhileAFetchIsUnderWayListsTheBoardOnce) {
    webtest::ScriptedServer service;
    service.script("/getScore.php", {R"([{"userName":"ali","score":120}])", 0, 200, true});
    open(service.url());
    ScoreBoard::instance->getScores();
    // Gives the first fetch a few frames to get under way; its reply is still held when the second
    // opening comes. Listing both would show ali twice.
    frames(5);
    ScoreBoard::instance->getScores();
    service.release();
    settle();
    EXPECT_EQ(board(), "1 . a*******i  120\n");
}

TEST_F(ScoreBoardTest, ClosingThePanelDoesNotStopTheFetchAndOpeningScrollsToTheTop) {
    std::string many = "[";
    for (int i = 0; i < 60; ++i)
        many += std::string(i ? "," : "") + R"({"userName":"oyuncu","score":)" + std::to_string(i) + "}";
    many += "]";
    webtest::ScriptedServer service;
    service.script("/getScore.php", {many});
    open(service.url());
    ScoreBoard::instance->getScores();
    // Closed before any frame has run, so the reply arrives while the panel is hidden.
    ScoreBoard::instance->scoreBoardVisibility(false);
    EXPECT_FALSE(shown());
    settle();
    EXPECT_NE(board().find("60 . o*******u  59\n"), std::string::npos);
    // The fixture's list is taller than its view even where no font measures the text.
    auto& view = *object("List").getComponent<engine::ScrollView>();
    frames(1);
    view.scrollTo(view.maxScroll());
    // Without a view that has really scrolled, the final check for 0 would pass without proving
    // anything.
    ASSERT_GT(view.scrollPosition(), 0);
    ScoreBoard::instance->getScores();
    // No frame runs in between, so getScores itself must move the view back to the top, without
    // waiting for the reply.
    EXPECT_EQ(view.scrollPosition(), 0);
}

}  // namespace
