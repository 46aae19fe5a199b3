// The floating message: grows to double size, shrinks away and hides, one second in all.
#include "game/core/gas_item.h"

#include "engine/core/errors.h"
#include "engine/ui/ui_text.h"
#include "game_test.h"

namespace {

class GasItemTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_world.json");
        frames(1);
    }
    engine::GameObject& label() { return object("GasText"); }
    std::string text() { return label().getComponent<engine::UiText>()->text; }
};

TEST_F(GasItemTest, OneMessageGrowsShrinksAndHidesAfterOneSecond) {
    const engine::Color orange{0.9843137f, 0.5215687f, 0, 1};
    GasItem::instance->playTextAnimation("Harika !", orange);
    EXPECT_TRUE(label().activeSelf());
    EXPECT_EQ(text(), "Harika !");
    EXPECT_EQ(label().getComponent<engine::UiText>()->color, orange);
    seconds(0.5f);
    EXPECT_NEAR(label().localScale().x, 2, 1e-4f);
    EXPECT_TRUE(label().activeSelf());
    seconds(0.5f);
    EXPECT_NEAR(label().localScale().x, 0, 1e-4f);
    EXPECT_FALSE(label().activeSelf());
}

TEST_F(GasItemTest, AnEmptyTextStillShowsTheLabelForOneSecond) {
    GasItem::instance->playTextAnimation("", {0, 1, 0, 1});
    seconds(0.9f);
    EXPECT_TRUE(label().activeSelf());
    EXPECT_EQ(text(), "");
    seconds(0.2f);
    EXPECT_FALSE(label().activeSelf());
}

TEST_F(GasItemTest, ASecondMessageReplacesTheTextButTheFirstHidesTheLabel) {
    GasItem::instance->playTextAnimation("Başarabilirsin !", {0.7372549f, 0.2784314f, 0.2862745f, 1});
    seconds(0.3f);
    GasItem::instance->playTextAnimation("Can Kazandın :)", {0, 1, 0, 1});
    EXPECT_EQ(text(), "Can Kazandın :)");
    seconds(0.72f);  // 1.02 s after the first call
    EXPECT_FALSE(label().activeSelf());
    // The second routine still runs: it would show it again only by a new call, and hides it
    // once more at 1.3 s.
    label().setActive(true);
    seconds(0.3f);
    EXPECT_FALSE(label().activeSelf());
}

TEST_F(GasItemTest, ALabelDestroyedMidMessageEndsItWithOneLogLine) {
    GasItem::instance->playTextAnimation("Harika !", {0, 1, 0, 1});
    seconds(0.3f);
    label().destroy();
    seconds(1.0f);  // the label is freed at the end of the first of these frames
    EXPECT_EQ(logCount("GasItem.routine on \"GasItem\": the GameObject referred to was destroyed"), 1);
    // A new message from game code is the same named error, for the caller's guard to log.
    EXPECT_THROW(GasItem::instance->playTextAnimation("Tekrar", {0, 1, 0, 1}), engine::LookupError);
}

}  // namespace
