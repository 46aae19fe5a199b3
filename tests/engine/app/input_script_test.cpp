// Scripted input: every line form reads into the right event, bad lines name their line, and
// an event reaches the first frame whose game time is at least its time.
#include "engine/app/input_script.h"

#include <gtest/gtest.h>

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::Key;
using Kind = InputEvent::Kind;

TEST(InputScript, ReadsEveryKindOfLine) {
    InputScript s = InputScript::parse(
        "# a comment, then a blank line\n"
        "\n"
        "0.5 key right down\r\n"
        "  1 key Q up\n"
        "1.25 pointer 640 360.5 down\n"
        "2 text Çağrı Şimşek  ığüşöç\n",
        "in.txt");
    ASSERT_EQ(s.pending(), 4u);
    EXPECT_DOUBLE_EQ(s.lastTime(), 2);

    engine::Input in;
    s.feed(in, 0.5);
    EXPECT_TRUE(in.getKey(Key::right));
    in.keyDown({Key::letter, 'q'});
    s.feed(in, 1.0);
    EXPECT_FALSE(in.getLetter('q')) << "letters are read case-blind";
    s.feed(in, 2.0);
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FLOAT_EQ(in.pointerPosition().y, 360.5f);
    // The text is the rest of the line, inner spaces and Turkish letters kept.
    EXPECT_EQ(in.typedText(), "Çağrı Şimşek  ığüşöç");
    EXPECT_EQ(s.pending(), 0u);
}

TEST(InputScript, NumberKeysAreKeysOfTheirOwn) {
    InputScript s = InputScript::parse("0 key 1 down\n0 key 0 down\n0 key 9 down\n", "t");
    engine::Input in;
    s.feed(in, 0);
    EXPECT_TRUE(in.getKeyDown(Key::digit1));
    EXPECT_TRUE(in.getKey(Key::digit0));
    EXPECT_TRUE(in.getKey(engine::digitKey(9)));
    EXPECT_FALSE(in.getKey(Key::digit2));
    EXPECT_FALSE(in.getKey(Key::letter)) << "a digit is no letter";
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"soon key left down", "expected a time in seconds"},
        {"-1 key left down", "expected a time in seconds"},
        {"1 key shift down", "unknown key \"shift\""},
        {"1 key 12 down", "unknown key \"12\""},
        {"1 key left pressed", "expected down or up"},
        {"1 key left", "<seconds> key <name> down|up"},
        {"1 pointer 10 down", "<seconds> pointer <x> <y> down|move|up"},
        {"1 pointer ten 10 down", "expected pixel numbers"},
        {"1 pointer 10 10 click", "expected down, move or up"},
        {"1 text", "expected the text to type"},
        {"1 text a\tb", "not printable UTF-8"},
        {"1 text \xC4", "not printable UTF-8"},
        {"1 wheel 3", "unknown event \"wheel\""},
        {"1", "expected an event after the time"},
    };
    for (auto& [line, message] : cases) {
        try {
            InputScript::parse(std::string("# first\n0 key space down\n") + line + "\n", "play.txt");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const engine::InputScriptError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.rfind("play.txt:3: ", 0), 0u) << m;
            EXPECT_NE(m.find(message), std::string::npos) << line << " -> " << m;
        }
    }
}

TEST(InputScript, EventReachesTheFirstFrameWhoseTimeHasCome) {
    // Frame times are floats summed up, as the engine does: 0.05 s is exactly three frames.
    InputScript s = InputScript::parse("0.05 key space down\n0.06 key space up\n0 key left down\n", "t");
    engine::Input in;
    double now = 0;
    std::vector<int> framesHeld;
    bool leftAtFirstFrame = false;
    for (int frame = 0; frame < 6; ++frame) {
        now += 1.0f / 60;
        in.beginFrame();
        s.feed(in, now);
        if (frame == 0) leftAtFirstFrame = in.getKey(Key::left);
        if (in.getKey(Key::space)) framesHeld.push_back(frame);
    }
    EXPECT_TRUE(leftAtFirstFrame);
    EXPECT_EQ(framesHeld, (std::vector<int>{2}));
}

TEST(InputScript, MergedEventsKeepTimeOrder) {
    InputScript s = InputScript::parse("1 key a down\n3 key a up\n", "one");
    s.merge(InputScript::parse("0 key b down\n", "two"), 2);  // lands at 2 s, between the two
    engine::Input in;
    s.feed(in, 2);
    EXPECT_TRUE(in.getLetter('a'));
    EXPECT_TRUE(in.getLetter('b'));
    EXPECT_EQ(s.pending(), 1u);
    EXPECT_DOUBLE_EQ(s.lastTime(), 3);
}

}  // namespace
