// The running total: carried over between loads, shown in a pulsing label, and the best kept and
// sent only when it rises (the web service's side is in online/update_score_test.cpp).
#include "game/level/score.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "online/web_game_test.h"

namespace {

// Carries a total into the level through bufferPuan, adds points with setScore and follows them to
// the label, the stored best and the uploads. Score reads the carried points when the scene
// starts, so they have to be stored before the load. The best changes only in
// updateScoreWebService or at the quit, not when points arrive, which lets a test set the best and
// the total independently.
class ScoreTest : public WebGameTest {
protected:
    // The level scene's start, with these points carried over from the last level.
    void startLevel(int bufferPuan = 0) {
        store(SavedState::bufferPuan, bufferPuan);
        load("score_level.json");
        frames(1);
    }
    // Fetched at each use, because every load brings a new keeper.
    Score& keeper() { return *Score::instance; }
    std::string label() { return object("ScoreLabel").getComponent<engine::UiText>()->text; }
    float labelScale() { return object("ScoreLabel").localScale().x; }
};

TEST_F(ScoreTest, CarriedPointsStartTheTotalAndAreUsedUpAtOnce) {
    startLevel(35);
    EXPECT_EQ(keeper().getScore(), 35);
    EXPECT_EQ(storedInt(SavedState::bufferPuan), 0);
    EXPECT_EQ(label(), "Puan : 0") << "the designer's text stays until points arrive";

    keeper().setScore(10);
    EXPECT_EQ(keeper().getScore(), 45);
    EXPECT_EQ(label(), "Puan : 45");
    // setScore takes the points to add, but the new total is what gets logged: 35 + 10 gives 45.
    EXPECT_EQ(logCount("45"), 1);

    // The first start set bufferPuan back to 0. Had it stayed at 35, the same points would count
    // again at every load.
    load("score_level.json");  // the next load, with nothing carried
    frames(1);
    EXPECT_EQ(Score::instance->getScore(), 0);
}

TEST_F(ScoreTest, PointsInOneFrameAllCountBeforeTheNext) {
    startLevel();
    keeper().setScore(10);
    keeper().setScore(20);
    keeper().setScore(5);
    EXPECT_EQ(keeper().getScore(), 35);
    EXPECT_EQ(label(), "Puan : 35");
}

TEST_F(ScoreTest, TheLabelPulsesUpToOneAndAHalfAndBackInAboutSixTenthsOfASecond) {
    startLevel();
    keeper().setScore(20);
    std::vector<float> scale;  // one a frame, for 1.2 s
    // At 60 frames a second, 72 frames make 1.2 s, twice the length of the pulse, so the rest
    // after it is sampled as well.
    for (int i = 0; i < 72; ++i) {
        frames(1);
        scale.push_back(labelScale());
    }
    const auto top = std::max_element(scale.begin(), scale.end()) - scale.begin();
    EXPECT_NEAR(scale[static_cast<std::size_t>(top)], 1.5f, 0.01f);
    // Index 0 is taken after one frame, hence the + 1: a top at index 17 means 18 / 60 = 0.3 s.
    EXPECT_NEAR(static_cast<double>(top + 1) / 60, 0.3, 0.05) << "the top comes after 0.3 s";
    EXPECT_TRUE(std::is_sorted(scale.begin(), scale.begin() + top)) << "up all the way";
    // The range ends before index 40, where the label has to be back at exactly 1.
    EXPECT_TRUE(std::is_sorted(scale.begin() + top, scale.begin() + 40, std::greater<>())) << "then back down";
    EXPECT_FLOAT_EQ(scale[40], 1) << "back after about 0.6 s";
    EXPECT_FLOAT_EQ(scale.back(), 1);
    EXPECT_FLOAT_EQ(object("ScoreLabel").localScale().z, 1);
}

TEST_F(ScoreTest, ALabelGoneInTheMiddleOfItsPulseEndsThePulseQuietly) {
    startLevel();
    keeper().setScore(20);
    // Still on the way up, since the top comes at 0.3 s; the pulse has to notice that its label is
    // gone.
    seconds(0.1f);
    object("ScoreLabel").destroy();
    // Drops the line setScore logged, so whatever appears during the next second comes from the
    // broken pulse.
    logs->clear();
    seconds(1);
    EXPECT_TRUE(logs->lines().empty());
    EXPECT_EQ(keeper().getScore(), 20);
}

TEST_F(ScoreTest, ATotalNearTheTopOfTheRangeStopsThereInsteadOfWrappingRound) {
    // Only 5 below the top, so adding 10 would pass it by 5. Signed overflow is undefined in C++,
    // so the sum has to be limited before it is formed.
    startLevel(INT_MAX - 5);
    keeper().setScore(10);
    EXPECT_EQ(keeper().getScore(), INT_MAX);
    EXPECT_EQ(label(), "Puan : " + std::to_string(INT_MAX));
}

TEST_F(ScoreTest, TheBestIsStoredAndSentOnlyWhenTheTotalBeatsIt) {
    struct Case {
        int best, total;
        bool sent;
    };
    // The total has to be strictly higher: 50 against a best of 50 sends nothing, 51 does.
    const Case cases[] = {
        {0, 0, false},  // a fresh device with no points yet
        {50, 50, false}, {50, 51, true}, {50, 20, false}, {0, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.best) + ", total " + std::to_string(c.total));
        store(SavedState::score, c.best);
        store(SavedState::userName, std::string("ali"));
        startLevel(c.total);
        // Uploads pile up over the cases, so each one compares with the number it started from.
        const auto before = uploads().size();
        logs->clear();

        keeper().updateScoreWebService();
        settle();

        EXPECT_EQ(storedInt(SavedState::score), c.sent ? c.total : c.best);
        // This line holds the old best and comes in every case; the PUAN line with the total
        // follows only a new best.
        EXPECT_EQ(logCount("SCORE : " + std::to_string(c.best) + "   ali"), 1);
        EXPECT_EQ(logCount("PUAN : " + std::to_string(c.total) + "    ali"), c.sent ? 1 : 0);
        ASSERT_EQ(uploads().size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(uploads().back(), "userName=ali&userScore=" + std::to_string(c.total));
        }
        store(SavedState::scoreUploadOwed, 0);  // nobody listened; start the next case clean
    }
}

TEST_F(ScoreTest, WithoutAnUploaderTheBestIsKeptOwedAndTheCallGoesOn) {
    store(SavedState::score, 30);
    // The total of 50 beats 30, is stored and marked as owed. The later 20 beats nothing, and has
    // to leave both the best and the mark as they are.
    for (int total : {50, 20}) {  // a new best, then none
        store(SavedState::bufferPuan, total);
        load("score_only.json");
        frames(1);
        logs->clear();
        Score::instance->updateScoreWebService();
        EXPECT_EQ(storedInt(SavedState::score), 50);
        EXPECT_EQ(storedInt(SavedState::scoreUploadOwed), 1);
        EXPECT_EQ(logs->lines().size(), total == 50 ? 2u : 1u) << "the two score lines, and no failure";
    }
    EXPECT_TRUE(uploads().empty());
}

// The points come in through the carry and nothing calls updateScoreWebService, so the quit alone
// has to store and send them.
TEST_F(ScoreTest, TheQuitKeepsAndSendsANewBest) {
    store(SavedState::score, 30);
    startLevel(40);
    quit();
    EXPECT_EQ(storedInt(SavedState::score), 40);
    // Comparing the whole list also proves that the quit sends just once. No user name is stored
    // here, so its field goes out empty.
    EXPECT_EQ(uploads(), (std::vector<std::string>{"userName=&userScore=40"}));
}

TEST_F(ScoreTest, TheQuitBelowTheBestSendsNothing) {
    store(SavedState::score, 30);
    startLevel(29);
    quit();
    EXPECT_EQ(storedInt(SavedState::score), 30);
    EXPECT_TRUE(uploads().empty());
}

}  // namespace
