// Scripted input: every line form reads into the right event, bad lines name their line, and
// an event reaches the first frame whose game time is at least its time.
#include "engine/app/input_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::Key;
using Kind = InputEvent::Kind;

// Six lines give four events: the comment and the blank line make none, and a carriage return at
// the end or spaces at the front do no harm.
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
    // The script holds just the release of Q, so the press is made by hand; without it the letter
    // would be up anyway and the check below would prove nothing.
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

TEST(InputScript, PadAndFocusLinesReachTheInputOrThePadSink) {
    const char* text = "0.1 pad a down\n0.2 pad stick -1 0.25\n0.3 focus lost\n0.4 key f11 down\n";
    {
        InputScript s = InputScript::parse(text, "in.txt");
        engine::Input in;
        s.feed(in, 0.2);
        EXPECT_TRUE(in.getKey(Key::space)) << "A is the jump";
        EXPECT_TRUE(in.getKey(Key::left));
        // A new frame starts before the second feed because focus loss and fresh presses are asked
        // about per frame. f11 at 0.4 comes after the focus loss at 0.3, so it still reads as
        // pressed.
        in.beginFrame();
        s.feed(in, 0.4);
        EXPECT_TRUE(in.focusLostThisFrame());
        EXPECT_TRUE(in.getKeyDown(Key::f11));
    }
    // With a virtual pad, pad events go to it (and come back through SDL), the others as ever.
    InputScript s = InputScript::parse(text, "in.txt");
    std::vector<InputEvent> sunk;
    s.padSink = [&](const InputEvent& e) { sunk.push_back(e); };
    engine::Input in;
    // Time 1 is past all four events, so one call splits them: two to the sink, the focus loss and
    // f11 to the Input.
    s.feed(in, 1);
    ASSERT_EQ(sunk.size(), 2u);
    EXPECT_EQ(sunk[0].kind, Kind::padDown);
    EXPECT_EQ(sunk[0].button, engine::PadButton::a);
    EXPECT_EQ(sunk[1].kind, Kind::padStick);
    EXPECT_FLOAT_EQ(sunk[1].point.y, 0.25f);
    EXPECT_FALSE(in.getKey(Key::space));
    EXPECT_TRUE(in.getKey(Key::f11));
}

TEST(InputScript, NumberKeysAreKeysOfTheirOwn) {
    // In the second line the first 0 is the time and the second the key. Events at time 0 are due
    // at feed(in, 0), since an equal time counts as reached.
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
    // Pairs of a bad line and a part of its message. A number key is a single digit, so 12 is
    // refused, and the lone byte C4 begins a two-byte UTF-8 character whose second byte is absent.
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
        {"1 pad z down", "unknown pad button \"z\""},
        {"1 pad a pressed", "expected down or up"},
        {"1 pad a", "<seconds> pad <button> down|up"},
        {"1 pad stick 1.5 0", "stick axes from -1 to 1"},
        {"1 pad stick left 0", "stick axes from -1 to 1"},
        {"1 focus gained", "<seconds> focus lost"},
    };
    for (auto& [line, message] : cases) {
        try {
            // A comment and a good event come first, so the bad line is the third; the expected
            // prefix play.txt:3: shows that comment lines are counted too.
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
        // 1.0f / 60 is a little above 1/60, so three of them come to about 0.0500000026 and the
        // press at 0.05 lands in frame 2. The release at 0.06 waits for frame 3, at about 0.0667,
        // which leaves frame 2 as the one frame held.
        now += 1.0f / 60;
        in.beginFrame();
        s.feed(in, now);
        // The event at time 0 stands last in the script yet arrives first, so events are ordered
        // by time, not by line.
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
