// The level's player dressed in the style stored on the menu: the clothes' frames and still, the
// gender's body and hair, the chosen skin and hair colours, and stored positions that fit no list.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/saved_state.h"
#include "game/menu/player_elements.h"
#include "game/player/player_animation.h"
#include "game_test.h"

namespace {

// Stores a style in the settings, loads a scene with the player's clothes, body and hair layers,
// lets time pass and reads back the pictures and tints. The style is applied about 0.1 s after the
// load, so a check made earlier sees the scene's own drawing and a later one the stored style.
// PlayerElements supplies the colour lists, and PlayerAnimation holds the frame lists that move
// the three layers together. Each test therefore has to store first, load next, and wait long
// enough before it looks.
struct Stored {
    const char* key;
    int value;
};

// Helpers that set up a stored style and spell out the picture paths it should lead to.
class CharacterStyleApplyTest : public GameTest {
protected:
    // A case of a table starts from what the one before stored: the four keys go back to 0 (as never stored).
    void start(const std::vector<Stored>& stored) {
        // The settings outlive a scene load, so without this a row that names no hair, say, would
        // inherit the hair of the row before.
        for (const char* key : {SavedState::gender, SavedState::cloth, SavedState::body, SavedState::hair})
            engine::settings().setInt(key, 0);
        for (const Stored& s : stored) engine::settings().setInt(s.key, s.value);
        load("player_layers.json");
    }
    engine::SpriteRenderer& drawing(const std::string& name) {
        return *object(name).getComponent<engine::SpriteRenderer>();
    }
    std::string shown(const std::string& name) { return drawing(name).sprite.source; }
    // The number has two digits, so frame("boy", "clothes_2", 5) gives
    // "player/boy/clothes_2/frame_05.png". The buffer's 16 bytes are enough for the 12 characters
    // of "frame_05.png" and the terminator.
    static std::string frame(const std::string& gender, const std::string& layer, int i) {
        char n[16];
        std::snprintf(n, sizeof n, "frame_%02d.png", i);
        return "player/" + gender + "/" + layer + "/" + n;
    }
    static std::vector<std::string> sources(const std::vector<engine::Sprite>& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(s.source);
        return out;
    }
    // The 24 frames, 0 to 23, in playing order. Comparing whole vectors makes a missing, extra or
    // swapped frame fail.
    static std::vector<std::string> frameList(const std::string& gender, const std::string& layer) {
        std::vector<std::string> out;
        for (int i = 0; i < 24; ++i) out.push_back(frame(gender, layer, i));
        return out;
    }
};

TEST_F(CharacterStyleApplyTest, GenderAndClothPickTheFramesAndTheStillOfAllThreeLayers) {
    struct Case {
        const char* what;
        std::vector<Stored> stored;
        std::string gender;
        int cloth;
    };
    const Case cases[] = {
        {"nothing stored: the girl in clothes 0", {}, "girl", 0},
        {"the boy in clothes 2", {{SavedState::gender, 1}, {SavedState::cloth, 2}}, "boy", 2},
        {"the girl in the last clothes", {{SavedState::gender, 0}, {SavedState::cloth, 3}}, "girl", 3},
        {"the boy in clothes 0", {{SavedState::gender, 1}}, "boy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.stored);
        const std::string clothes = "clothes_" + std::to_string(c.cloth);
        // Five frames end before the delay has run out and the three further ones go past it, so
        // the two checks bracket the moment the style arrives.
        frames(5);  // not before 0.1 s
        // The boy's rows also expect the girl here: it is the scene's own picture, before anything
        // stored has been applied.
        EXPECT_EQ(shown("PlayerClothes"), frame("girl", "clothes_0", 23));
        frames(3);
        // Applying the style puts up the preview still first. The animation replaces it later,
        // when it next chooses a frame.
        EXPECT_EQ(shown("PlayerClothes"), "player/" + c.gender + "/preview/" + clothes + ".png");
        EXPECT_EQ(shown("PlayerBody"), "player/" + c.gender + "/preview/body.png");
        EXPECT_EQ(shown("PlayerHair"), "player/" + c.gender + "/preview/hair.png");
        const PlayerAnimation& animation = *PlayerAnimation::instance;
        EXPECT_EQ(sources(animation.animationSprite), frameList(c.gender, clothes));
        EXPECT_EQ(sources(animation.bodyAnimationSprite), frameList(c.gender, "body"));
        EXPECT_EQ(sources(animation.hairAnimationSprite), frameList(c.gender, "hair"));
        // Frame 22 on each layer shows that the three move on together; one left with its old list
        // would show another path.
        seconds(0.4f);  // the left standing frame, 0.33 s after the frames came, on every layer
        EXPECT_EQ(shown("PlayerClothes"), frame(c.gender, clothes, 22));
        EXPECT_EQ(shown("PlayerBody"), frame(c.gender, "body", 22));
        EXPECT_EQ(shown("PlayerHair"), frame(c.gender, "hair", 22));
    }
}

TEST_F(CharacterStyleApplyTest, TheChosenSkinAndHairColoursTintTheBodyAndTheHair) {
    struct Case {
        int body;
        int hair;
        engine::Color skin;
        engine::Color hairColour;
    };
    // The colours of content/prefabs/playerElements.json, which the menu offers too.
    const auto hex = [](unsigned rgb) {
        return engine::Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                             static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                             1.0f};
    };
    const Case cases[] = {
        {0, 0, hex(0xf7c59f), hex(0x8d5a34)},
        {4, 3, hex(0x6e4630), hex(0xd9602b)},
        {2, 4, hex(0xd9a06f), hex(0x7b4fd0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("body " + std::to_string(c.body) + ", hair " + std::to_string(c.hair));
        // The boy is stored in each row, so the tints are checked on pictures other than those the
        // scene starts with.
        start({{SavedState::body, c.body}, {SavedState::hair, c.hair}, {SavedState::gender, 1}});
        EXPECT_EQ(drawing("PlayerBody").color, (engine::Color{1, 1, 1, 1})) << "untinted before the style is applied";
        seconds(0.2f);
        const PlayerElements& elements = *PlayerElements::instance;
        // The comparison with the shared list proves that the stored position picks the entry. It
        // would hold whatever colours the list contained, so the loop below compares with literal
        // values as well.
        EXPECT_EQ(drawing("PlayerBody").color, elements.bodyColorList[static_cast<std::size_t>(c.body)]);
        EXPECT_EQ(drawing("PlayerHair").color, elements.hairColorList[static_cast<std::size_t>(c.hair)]);
        for (auto [got, want] :
             {std::pair{drawing("PlayerBody").color, c.skin}, std::pair{drawing("PlayerHair").color, c.hairColour}}) {
            // One step of an eight-bit channel is about 0.0039, so this tolerance absorbs float
            // rounding but still catches a channel that is off by one.
            EXPECT_NEAR(got.r, want.r, 1e-3);
            EXPECT_NEAR(got.g, want.g, 1e-3);
            EXPECT_NEAR(got.b, want.b, 1e-3);
        }
        EXPECT_EQ(drawing("PlayerClothes").color, (engine::Color{1, 1, 1, 1})) << "the clothes keep their own colours";
    }
}

// Each position is judged on its own: a stored gender of 2 gives the girl, yet clothes 1 and
// colours 2 still apply. The bad values include the first one past the end, such as cloth 4 in a
// list numbered 0 to 3, as well as negative ones.
TEST_F(CharacterStyleApplyTest, AStoredPositionOutsideItsListFallsBackToPositionZero) {
    struct Case {
        Stored bad;
        std::string logLine;
    };
    const Case cases[] = {
        {{SavedState::gender, 2}, "stored gender 2 is not one of the 2 choices, 0 is used"},
        {{SavedState::gender, -1}, "stored gender -1 is not one of the 2 choices, 0 is used"},
        {{SavedState::cloth, 4}, "stored cloth 4 is not one of the 4 choices, 0 is used"},
        {{SavedState::cloth, -3}, "stored cloth -3 is not one of the 4 choices, 0 is used"},
        {{SavedState::body, 5}, "stored body 5 is not one of the 5 choices, 0 is used"},
        {{SavedState::hair, 99}, "stored hair 99 is not one of the 5 choices, 0 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // Everything else is a valid choice, and still applied.
        std::vector<Stored> stored{
            {SavedState::gender, 1}, {SavedState::cloth, 1}, {SavedState::body, 2}, {SavedState::hair, 2}};
        for (Stored& s : stored)
            if (std::string(s.key) == c.bad.key) s.value = c.bad.value;
        start(stored);
        // Emptied after the load but before the delay ends, so the count covers the moment when
        // the style is applied.
        logs->clear();
        // Long enough for the 0.1 s delay and the 0.33 s until the left standing frame, about 0.43
        // s together, so frame 22 is expected below.
        seconds(0.5f);
        EXPECT_EQ(logCount(c.logLine), 1);
        const bool badGender = std::string(c.bad.key) == SavedState::gender;
        const std::string gender = badGender ? "girl" : "boy";
        const std::string clothes = std::string(c.bad.key) == SavedState::cloth ? "clothes_0" : "clothes_1";
        EXPECT_EQ(shown("PlayerClothes"), frame(gender, clothes, 22));
        EXPECT_EQ(shown("PlayerHair"), frame(gender, "hair", 22));
        const PlayerElements& elements = *PlayerElements::instance;
        // Entry 0 is expected only where the body itself was the bad value; otherwise the stored 2
        // has to survive.
        EXPECT_EQ(drawing("PlayerBody").color,
                  elements.bodyColorList[std::string(c.bad.key) == SavedState::body ? 0u : 2u]);
        EXPECT_EQ(drawing("PlayerHair").color,
                  elements.hairColorList[std::string(c.bad.key) == SavedState::hair ? 0u : 2u]);
    }
}

TEST_F(CharacterStyleApplyTest, WithoutPlayerElementsThePlayerKeepsItsDrawingAndTheLogSaysWhy) {
    start({{SavedState::gender, 1}, {SavedState::cloth, 2}, {SavedState::hair, 3}});
    // The object goes after the load and before the delay is over, so the step that applies the
    // style finds no lists to read. The stored values differ from the scene's own look, so a
    // partly applied style would show.
    object("PlayerElements").destroy();
    logs->clear();
    seconds(0.5f);
    EXPECT_EQ(shown("PlayerClothes"), frame("girl", "clothes_0", 23));
    EXPECT_EQ(shown("PlayerHair"), frame("girl", "hair", 23));
    EXPECT_EQ(drawing("PlayerHair").color, (engine::Color{1, 1, 1, 1}));
    bool told = false;
    for (const std::string& line : logs->lines())
        told = told || (line.find("CharacterStyleApply._applyStyle") != std::string::npos &&
                        line.find("PlayerElements::instance is not set") != std::string::npos);
    EXPECT_TRUE(told);
}

}  // namespace
