// The real program, headless: the smoke scene's picture, the trace, scripted input, and the exit
// status and message of every kind of bad start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

using e2e::runGame;

// Passed to the program as it stands, and the trace test expects the same string back in the
// trace's first line.
const std::string smoke = "content/scenes/smoke.json";

struct Rgb {
    int r, g, b;
};

// Takes the pixel's first three bytes as red, green and blue. The coordinates are not checked
// here, so callers first assert the picture's size and stay within it.
Rgb at(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Green must lead both other channels by more than 40: (90, 140, 60) passes, while white or any
// grey fails because its channels are equal.
bool grass(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
// The smoke scene's box is tinted #d83a2e.
bool boxRed(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }

// Each line is parsed as a JSON document of its own, and one that doesn't parse throws, which
// fails the test. An empty trace gives an empty vector, so callers check the size before taking
// the first or last line.
std::vector<nlohmann::json> traceLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (auto& l : apptest::readLines(path)) out.push_back(nlohmann::json::parse(l));
    return out;
}

// Keeps the trace's order, so results can be compared by index. The lines are const here, where
// operator[] needs the key to exist: every line must have a "kind".
std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& l : lines)
        if (l["kind"] == kind) out.push_back(l);
    return out;
}

TEST(GameProgram, SmokeSceneScreenshotShowsTheBoxOnTheGroundAndTheLabel) {
    apptest::TempFolder dir;
    // 120 frames are two seconds at 60 frames a second, time for the box to fall and settle before
    // the picture is taken.
    auto r = runGame({"--headless", "--scene-file", smoke, "--frames", "120", "--screenshot", dir / "out.png",
                      "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto shot = engine::loadImageFile(dir / "out.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);

    // The ground's grass, away from the box.
    int groundTop = -1;
    // Walks down one column and stops at the first grass pixel, so groundTop is the highest one
    // from row 300 on. It stays -1 if none is found.
    for (int y = 300; y < 720 && groundTop < 0; ++y)
        if (grass(at(*shot, 300, y))) groundTop = y;
    ASSERT_GT(groundTop, 0) << "no ground drawn";

    // The box, in the columns where it fell, below the apple picture.
    int boxTop = -1, boxBottom = -1;
    // Visits every row instead of stopping at the first hit, so boxTop keeps the first red row and
    // boxBottom ends as the last. The ten rows past groundTop catch a box whose foot reaches into
    // the grass.
    for (int y = 250; y < groundTop + 10; ++y)
        for (int x = 600; x <= 680; ++x)
            if (boxRed(at(*shot, x, y))) {
                if (boxTop < 0) boxTop = y;
                boxBottom = y;
            }
    ASSERT_GE(boxBottom, 0) << "no box drawn";
    // Resting: its lowest row touches the grass (which waves by a few pixels), and it is one
    // box high, not stopped in mid-air or smeared down a fall.
    EXPECT_GE(boxBottom, groundTop - 8);
    EXPECT_LE(boxBottom, groundTop + 4);
    // Rows grow downwards. With groundTop at 560, the box's bottom must lie in rows 552 to 564 and
    // its top at 481 or more; a box smeared along its fall would give a smaller top row.
    EXPECT_GT(boxTop, groundTop - 80);

    // The label's letters: dark pixels across its rectangle (640, 70; 1160 x 80).
    Rgb sky = at(*shot, 5, 5);
    int ink = 0;
    std::vector<bool> inkColumn(1280, false);
    // The bounds follow from the rectangle's centre and size: 70 ± 40 gives rows 30 to 109, and
    // 640 ± 580 gives columns 60 to 1219.
    for (int y = 30; y < 110; ++y)
        for (int x = 60; x < 1220; ++x) {
            Rgb c = at(*shot, x, y);
            int diff = std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b);
            // Ink must be both unlike the sky and dark. Against a sky of (120, 190, 240), a letter
            // of (40, 40, 60) differs by 410 and sums to 140, so it counts; white differs by 215
            // but sums to 765, so it doesn't.
            if (diff > 150 && c.r + c.g + c.b < 300) {
                ++ink;
                inkColumn[static_cast<std::size_t>(x)] = true;
            }
        }
    int columns = static_cast<int>(std::count(inkColumn.begin(), inkColumn.end(), true));
    // Two measures, since either alone could mislead: a solid block of 40 x 60 pixels has 2400
    // inked pixels but covers only 40 columns.
    EXPECT_GT(ink, 2000);
    EXPECT_GT(columns, 400) << "the letters span the label";
}

TEST(GameProgram, TraceHasTheSceneTheClickAndTheWatchedPositions) {
    apptest::TempFolder dir;
    // The press and the release are separate events, so the checks below can tell which of them
    // triggers the button.
    std::string input =
        dir.write("click.txt", "# press and release the button\n0.5 pointer 160 660 down\n0.6 pointer 160 660 up\n");
    // "Nobody" names no object in the scene; watching it shows that an unknown name gives a line
    // with null coordinates and does not stop the run.
    auto r = runGame({"--headless", "--scene-file", smoke, "--frames", "120", "--input", input, "--trace",
                      dir / "trace.jsonl", "--watch", "Box", "--watch", "Nobody", "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = traceLines(dir / "trace.jsonl");
    // Must be an ASSERT: front() and the index size() - 2 below need these lines to exist.
    ASSERT_GE(lines.size(), 3u);
    // These lines are not const, so a missing key is read as null and fails the check cleanly.
    for (auto& l : lines) {
        EXPECT_TRUE(l["frame"].is_number_integer()) << l;
        EXPECT_TRUE(l["t"].is_number()) << l;
    }
    // Compares the whole object: the order of the keys doesn't matter, but an extra or missing key
    // fails.
    EXPECT_EQ(lines.front(), (nlohmann::json{{"frame", 0}, {"t", 0}, {"kind", "scene"}, {"scene", smoke}}));

    // The click at 0.6 s (frame 35) plays the button's sound and hides the apple.
    EXPECT_EQ(ofKind(lines, "sound"), (std::vector<nlohmann::json>{{{"frame", 35},
                                                                    {"t", 0.6},
                                                                    {"kind", "sound"},
                                                                    {"object", "OkButton"},
                                                                    {"clip", "click"},
                                                                    {"action", "play"},
                                                                    {"loop", false}}}));
    // Frame numbers start at 0 and a frame's time is that of its end: (35 + 1) / 60 = 0.6.
    // Comparing the full list also proves that the press at 0.5 s changed nothing.
    EXPECT_EQ(ofKind(lines, "active"),
              (std::vector<nlohmann::json>{
                  {{"frame", 35}, {"t", 0.6}, {"kind", "active"}, {"object", "Apple"}, {"active", false}}}));

    auto positions = ofKind(lines, "position");
    // One line for each --watch flag, in the order of the flags, hence Box first and Nobody
    // second.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], positions[0]) << "positions end the trace";
    EXPECT_EQ(positions[0]["object"], "Box");
    EXPECT_EQ(positions[0]["frame"], 119);
    EXPECT_NEAR(positions[0]["t"].get<double>(), 2.0, 1e-6);
    EXPECT_NEAR(positions[0]["x"].get<double>(), 0.0, 0.01);
    // Fell from y = 2 and rests on the ground's top (-2.5) with its half height (0.375) above it.
    EXPECT_NEAR(positions[0]["y"].get<double>(), -2.125, 0.05);
    EXPECT_EQ(
        positions[1],
        (nlohmann::json{
            {"frame", 119}, {"t", 2.0}, {"kind", "position"}, {"object", "Nobody"}, {"x", nullptr}, {"y", nullptr}}));
}

TEST(GameProgram, ScriptedReturnKeyEndsTheEditingAndTheRunStopsASecondAfterTheScript) {
    apptest::TempFolder dir;
    // The field's onEndEdit plays a sound on the object itself, which makes the end of the editing
    // visible as a "sound" line in the trace.
    std::string scene = dir.write("field.json", R"({"objects": [
      {"name": "Name", "layer": "ui", "position": [640, 360], "size": [400, 60],
       "components": [
         {"type": "UiImage", "color": "#ffffff"},
         {"type": "AudioSource", "clip": "sounds/click.wav"},
         {"type": "InputField", "placeholder": "Adın",
          "onEndEdit": [{"target": "Name", "component": "AudioSource", "method": "play"}]}
       ]}]})");
    // The click gives the field the focus, so the text and the return key reach it. The last
    // event, at 1.04 s, sets when the run ends.
    std::string input = dir.write("type.txt",
                                  "0.2 pointer 640 360 down\n"
                                  "0.25 pointer 640 360 up\n"
                                  "0.5 text Çağ\n"
                                  "1 key return down\n"
                                  "1.04 key return up\n");
    auto r = runGame({"--headless", "--scene-file", scene, "--input", input, "--trace", dir / "trace.jsonl", "--watch",
                      "Name", "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = traceLines(dir / "trace.jsonl");
    // Only the return key ends the editing: the sound plays in the frame it was pressed.
    auto sounds = ofKind(lines, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["frame"], 59);
    EXPECT_EQ(sounds[0]["t"], 1.0);
    // Without --frames, the run ends with the first frame at least 1 s after the last event.
    EXPECT_EQ(lines.back()["frame"], 122);
    // The script ends at 1.04 s, so the run must reach 2.04 s. Frame 121 ends at 122 / 60 = 2.033,
    // too early; frame 122 ends at 123 / 60 = 2.05.
    EXPECT_EQ(lines.back()["t"], 2.05);
}

// One start that must be refused. The text of a scene or a script is written to a file by the
// test; null leaves that flag out.
struct BadStart {
    const char* what;
    const char* scene;  // a scene file's text, or null
    const char* input;  // an input script's text, or null
    std::vector<std::string> args;
    const char* message;  // part of what the program says on standard error
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const BadStart& c, std::ostream* os) { *os << c.what; }
};

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, ExitsWithStatusTwoAndSaysWhy) {
    const BadStart& c = GetParam();
    apptest::TempFolder dir;
    // A start that is valid but for its missing scene or script, so the refusal comes from what
    // the case adds. The screenshot is asked for only so that its absence shows that no frame was
    // drawn.
    std::vector<std::string> args{"--headless",   "--frames",      "5", "--data-dir", dir / "data",
                                  "--screenshot", dir / "shot.png"};
    std::string prefix;
    if (c.scene) {
        std::string path = dir.write("bad.json", c.scene);
        args.insert(args.end(), {"--scene-file", path});
        prefix = path + ": ";
    }
    if (c.input) {
        std::string path = dir.write("bad.txt", c.input);
        args.insert(args.end(), {"--input", path});
        // No space after the colon, unlike the scene's prefix, because the message itself begins
        // with the line number: "bad.txt:2: unknown key".
        prefix = path + ":";
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = runGame(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(prefix + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(apptest::readFile(dir / "shot.png").empty()) << "nothing ran";
}

const BadStart badStarts[] = {
    {"unknown_type",
     R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbody"}]}]})",
     nullptr,
     {},
     "object \"Box\" (#0), component \"Rigidbody\": unknown component type"},
    {"mistyped_field",
     R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbody2D", "mass": "heavy"}]}]})",
     nullptr,
     {},
     "object \"Box\" (#0), component \"Rigidbody2D\", field \"mass\": expected a number, found a text"},
    {"dangling_reference",
     R"({"objects": [{"name": "B", "layer": "ui", "components": [{"type": "Button", "onClick": [{"target": "Ghost", "method": "setActive"}]}]}]})",
     nullptr,
     {},
     "object \"B\" (#0), component \"Button\", field \"onClick\": [0]: no object has the id or name \"Ghost\""},
    {"missing_sprite",
     R"({"objects": [{"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "tiles/nope.png"}]}]})",
     nullptr,
     {},
     "object \"S\" (#0), component \"SpriteRenderer\", field \"sprite\": "},
    {"bad_json", "{\"objects\": [\n  {\"name\": \"A\"\n]}", nullptr, {}, "bad JSON at line 3, column 1"},
    {"bad_input_script", nullptr, "0 key left down\n0.5 key hyper down\n", {}, "2: unknown key \"hyper\""},
};

// The "what" texts become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadStartTest, ::testing::ValuesIn(badStarts),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(GameProgram, BadFlagsExitWithStatusTwoAndTheUsage) {
    apptest::TempFolder dir;
    // A plain file, given below where --data-dir expects a folder.
    const std::string file = dir.write("settings", "not a folder");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fly"}, "bilgiyolu: unknown flag --fly"},
        {{"--headless", "--frames", "many"}, "bilgiyolu: --frames expects a whole number, not \"many\""},
        {{"--headless"}, "--headless needs --frames N or --input FILE"},
        {{"--headless", "--input", dir.path()}, "bilgiyolu: --input expects a script file, not the folder"},
        {{"--headless", "--frames", "1", "--data-dir", file}, "bilgiyolu: --data-dir expects a folder, not the file"},
        {{"--scene", "9"}, "bilgiyolu: --scene expects one of the game's scene numbers (0, 1), not 9"},
    };
    for (auto& [args, message] : cases) {
        auto r = runGame(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: bilgiyolu"), std::string::npos) << r.err;
    }
    // Help that was asked for is no error: status 0, and the usage goes to standard output instead
    // of standard error.
    auto help = runGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--scene-file PATH"), std::string::npos);
}

}  // namespace

namespace {

// A newline at the end adds no empty last line: "a\nb\n" gives two entries and an empty text gives
// none, which is what the quiet cases compare with.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(GameProgram, TheLogGoesToAFileInTheDataFolderAndTheTerminalStaysQuiet) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        bool onStderr;
        const char* file;  // where the log is written, in the test's folder; null: none
    };
    const Case cases[] = {
        {"default", {}, false, "data/bilgiyolu.log"},
        {"verbose", {"--verbose"}, true, "data/bilgiyolu.log"},
        {"log_file", {"--log", "LOG"}, false, "run.log"},
        {"log_stderr", {"--log", "-"}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps every run a fresh device. With a shared one, the reload
        // stored by the first run would be missing from the next, and the expected lines with it.
        apptest::TempFolder dir;
        std::vector<std::string> args{"--headless", "--scene-file", "content/scenes/playground.json", "--frames", "3",
                                      "--data-dir", dir / "data"};
        // "LOG" stands for a path that can't be in the table, because the folder is made only
        // inside the loop.
        for (auto& f : c.flags) args.push_back(f == "LOG" ? dir / "run.log" : f);
        auto r = runGame(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // On a fresh device the playground's first frame reloads it once; each of the two loads
        // logs the level point it lays out, and the player logs that it stands still.
        const std::vector<std::string> lines{"resetScene", "1", "stop character", "1"};
        EXPECT_EQ(linesOf(r.err), c.onStderr ? lines : std::vector<std::string>{});
        if (c.file) {
            EXPECT_EQ(apptest::readLines(dir / c.file), lines);
        }
        // The null check comes first because a std::string must not be built from a null pointer.
        // Comparing the two pointers directly would compare addresses, not text.
        const bool inDataFolder = c.file && std::string(c.file) == "data/bilgiyolu.log";
        EXPECT_EQ(apptest::readFile(dir / "data/bilgiyolu.log").empty(), !inDataFolder);
    }
}

TEST(GameProgram, NoSoundDeviceIsOneLineOfOurs) {
    // A window with the sound system of a machine that has no usable device: ALSA, with a
    // configuration whose default device is of a kind that does not exist.
    apptest::TempFolder dir;
    std::string conf = dir.write("asound.conf", "pcm.!default { type nosuchkind }\nctl.!default { type nosuchkind }\n");
    // Runs without --headless, so that the sound system is really opened, and with --verbose,
    // because the log otherwise stays off standard error.
    auto r =
        runGame({"--scene-file", "content/scenes/smoke.json", "--frames", "3", "--data-dir", dir / "data", "--verbose"},
                BILGIYOLU_SOURCE_DIR, {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", conf}});
    ASSERT_EQ(r.status, 0) << r.err;
    int noSound = 0;
    for (auto& line : linesOf(r.err)) {
        // rfind with position 0 can match only at the start of the line, so this is a "starts
        // with" test; the library's own complaints must not reach the terminal.
        EXPECT_EQ(line.rfind("ALSA lib", 0), std::string::npos) << line;
        noSound += line.rfind("no sound (", 0) == 0 && line.find("the game runs without sound") != std::string::npos;
    }
    // Exactly one: zero would mean a silent failure, and two that the message is repeated.
    EXPECT_EQ(noSound, 1) << r.err;
}

}  // namespace
