// What the build makes from the banks, and the check that it is all there: an emoji picture for
// every emoji a bank names and a read-aloud clip for every question, each missing one a finding
// naming the file, the question and the field.
#include "game/banks/bank_media.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/io/image_codec.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_bank_reader.h"
#include "game/banks/read_aloud_text.h"

namespace {

namespace fs = std::filesystem;

const char* bank = R"({"level": 2,
  "multipleChoice": [{"question": "Elma ne renktir?", "picture": "🍎", "answers": ["Kırmızı", "Mavi", "Mor"], "right": 0}],
  "gapFill": [{"question": "Kar ____ renktedir.", "pieces": ["⚪", "⚫", "level/heart"], "right": 0}]})";

// A folder of the test's own, gone afterwards.
struct Made {
    fs::path dir;
    Made() : dir(fs::temp_directory_path() / ("bilgiyolu-media-" + std::to_string(::getpid()))) {}
    ~Made() { fs::remove_all(dir); }
    void make(const std::string& file) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << "x";
    }
};

TEST(BankMedia, EachMissingPictureOrClipIsAFindingNamingFileQuestionAndField) {
    BankReading r = readQuestionBank(bank, "q/level2.json");
    ASSERT_TRUE(r.findings.empty()) << r.findings.front();
    Made assets;
    for (const BankMediaUse& p : bankPictures(r.bank))
        if (isEmojiPicture(p.value)) assets.make(emojiPictureFile(p.value));
    for (const BankMediaUse& v : bankVoices(r.bank)) assets.make(readAloudClip(v.value));
    EXPECT_EQ(checkBankMedia(r.bank, assets.dir.string()), std::vector<std::string>{});

    fs::remove(assets.dir / emojiPictureFile("⚫"));
    const std::string clip =
        readAloudClip("Elma ne renktir? Birinci cevap: Kırmızı. İkinci cevap: Mavi. Üçüncü cevap: Mor.");
    fs::remove(assets.dir / clip);
    const std::string d = assets.dir.string();
    EXPECT_EQ(checkBankMedia(r.bank, d),
              (std::vector<std::string>{"q/level2.json: gapFill 1 (\"Kar ____ renktedir.\"), field \"pieces[1]\": "
                                        "\"⚫\" has no picture among the built assets (" +
                                            d + "/pictures/emoji/26ab.png is missing: build the game again)",
                                        "q/level2.json: multipleChoice 1 (\"Elma ne renktir?\"), field \"question\": "
                                        "no read-aloud clip among the built assets (" +
                                            d + "/" + clip + " is missing: build the game again)"}));
}

TEST(BankMedia, TheBuildRenderedTheBanksEmojiAsSquarePicturesTheGameDraws) {
    const std::string apple = std::string(BILGIYOLU_ASSET_DIR) + "/" + emojiPictureFile("🍎");
    std::optional<engine::Image> image = engine::loadImageFile(apple);
    ASSERT_TRUE(image) << apple;
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    // A red apple in the middle, and room around it.
    const std::uint8_t* mid = image->pixel(128, 144);
    EXPECT_EQ(mid[3], 255);
    EXPECT_GT(mid[0], mid[1] + 60);
    EXPECT_EQ(image->pixel(0, 0)[3], 0);

    EXPECT_EQ(pictureSprite("🍎"), "pictures/emoji/1f34e.png");
    EXPECT_EQ(emojiPictureFile("7️⃣"), "pictures/emoji/37-fe0f-20e3.png");
    // An emoji no bank had at the last build is drawn from the font at run time meanwhile.
    EXPECT_EQ(pictureSprite("🦄"), "emoji:🦄");
    EXPECT_EQ(pictureSprite("level/heart"), "level/heart.png");
}

// The build's own tool on a small bank of its own: only what the bank uses is made, a clip already
// made is kept, and what the bank no longer uses goes.
TEST(BankMediaTool, MakesWhatTheBanksUseKeepsWhatIsMadeAndDropsWhatIsNoLongerUsed) {
    const fs::path tool = fs::path(BILGIYOLU_ASSET_DIR) / "../tools/bankmedia";
    Made dir;
    const fs::path questions = dir.dir / "questions", assets = dir.dir / "assets";
    fs::create_directories(questions);
    dir.make("assets/voices/0000000000000000.wav");
    dir.make("assets/pictures/emoji/1f984.png");
    auto run = [&](const std::string& gapQuestion) {
        std::string text = bank;
        text.replace(text.find("Kar ____ renktedir."), std::string("Kar ____ renktedir.").size(), gapQuestion);
        std::ofstream(questions / "level2.json") << text;
        const std::string command = tool.string() + " " + questions.string() + " " + assets.string() + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        QuestionBank b = readQuestionBank(text, "level2.json").bank;
        EXPECT_EQ(checkBankMedia(b, assets.string()), std::vector<std::string>{});
        return b;
    };
    auto files = [&](const char* folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(assets / folder)) names.insert(e.path().filename().string());
        return names;
    };

    // One clip per distinct text of the bank's: its questions, its answers (three), and each is
    // named from the words alone, as the panels find them.
    auto clipsOf = [](const QuestionBank& b) {
        std::set<std::string> names{"voiced.txt"};
        for (const BankMediaUse& v : bankVoices(b)) names.insert(fs::path(readAloudClip(v.value)).filename().string());
        return names;
    };
    QuestionBank first = run("Kar ____ renktedir.");
    EXPECT_EQ(files("pictures/emoji"), (std::set<std::string>{"1f34e.png", "26aa.png", "26ab.png"}));
    const fs::path apple = assets / readAloudClip(bankVoices(first)[0].value);
    EXPECT_EQ(files("voices"), clipsOf(first));
    // The list, two questions, three answers, the multiple choice alone and its three answer numbers.
    EXPECT_EQ(files("voices").size(), 1u + 2u + 3u + 1u + 3u);
    EXPECT_TRUE(fs::exists(assets / readAloudClip("Kırmızı")));
    std::ifstream wav(apple, std::ios::binary);
    std::string head(12, '\0');
    wav.read(head.data(), 12);
    EXPECT_EQ(head.substr(0, 4), "RIFF");
    EXPECT_EQ(head.substr(8, 4), "WAVE");
    EXPECT_GT(fs::file_size(apple), 20000u);  // words, not silence: about a second at least
    const auto made = fs::last_write_time(apple);
    const auto redMade = fs::last_write_time(assets / readAloudClip("Kırmızı"));

    QuestionBank second = run("Kömür ____ renktedir.");
    EXPECT_EQ(fs::last_write_time(apple), made);
    EXPECT_EQ(files("voices"), clipsOf(second));

    // A word added to the pronunciation list is said anew in every clip that has it, under the
    // same name; the other clips are kept as they were.
    std::ofstream(questions / "pronunciation.json") << R"({"words": {"elma": "elm'a"}})";
    run("Kömür ____ renktedir.");
    EXPECT_EQ(files("voices"), clipsOf(second));
    EXPECT_NE(fs::last_write_time(apple), made);
    EXPECT_EQ(fs::last_write_time(assets / readAloudClip("Kırmızı")), redMade);
    std::ifstream voiced(assets / "voices/voiced.txt");
    std::stringstream list;
    list << voiced.rdbuf();
    EXPECT_NE(list.str().find(apple.filename().string() + "\t[[elm'a]] ne renktir? Birinci cevap: Kırmızı."),
              std::string::npos)
        << list.str();
}

// Every explanation and every choice with a spoken word has its clip, and the check names the
// field of each one missing; a picture alone is named by no clip.
TEST(BankMedia, ExplanationsAndSpokenChoicesHaveClipsOfTheirOwn) {
    BankReading r = readQuestionBank(R"({"level": 1,
      "multipleChoice": [{"question": "Hangisi inek?", "right": 0, "explanation": "İnek süt verir.",
        "answers": [{"picture": "🐄", "say": "inek"}, {"text": "At", "picture": "🐎"}, {"picture": "🐑"}]}],
      "dragAndDrop": [{"question": "Eşleştir.", "pieces": [{"picture": "🔴", "say": "kırmızı"}, "🔵", "🟢"],
        "targets": ["🟥", {"colour": "mavi"}, "🟩"]}]})",
                                     "q/level1.json");
    ASSERT_TRUE(r.findings.empty()) << r.findings.front();
    std::vector<std::string> said;
    for (const BankMediaUse& v : bankVoices(r.bank)) said.push_back(v.field + ": " + v.value);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "question: Hangisi inek? Birinci cevap: inek. İkinci cevap: At.",
                        "answers[0]: inek",
                        "answers[1]: At",
                        "explanation: İnek süt verir.",
                        "question: Hangisi inek?",
                        "answers: Birinci cevap",
                        "answers: İkinci cevap",
                        "answers: Üçüncü cevap",
                        "question: Eşleştir.",
                        "pieces[0]: kırmızı",
                        "targets[1]: Mavi",
                    }));
    Made assets;
    for (const BankMediaUse& p : bankPictures(r.bank))
        if (isEmojiPicture(p.value)) assets.make(emojiPictureFile(p.value));
    for (const BankMediaUse& v : bankVoices(r.bank))
        if (v.field != "explanation" && v.field != "targets[1]") assets.make(readAloudClip(v.value));
    const std::string d = assets.dir.string();
    EXPECT_EQ(checkBankMedia(r.bank, d),
              (std::vector<std::string>{
                  "q/level1.json: multipleChoice 1 (\"Hangisi inek?\"), field \"explanation\": no read-aloud clip "
                  "among the built assets (" +
                      d + "/" + readAloudClip("İnek süt verir.") + " is missing: build the game again)",
                  "q/level1.json: dragAndDrop 1 (\"Eşleştir.\"), field \"targets[1]\": no read-aloud clip among the "
                  "built assets (" +
                      d + "/" + readAloudClip("Mavi") + " is missing: build the game again)"}));
}

// The web build asks for each picture only as large as the game shows it: an emoji that is a
// multiple choice's picture and also a piece gets the larger size; a size that makes no sense is
// refused before anything is made.
TEST(BankMediaTool, SizesEachPictureForWhereTheGameShowsIt) {
    const fs::path tool = fs::path(BILGIYOLU_ASSET_DIR) / "../tools/bankmedia";
    Made dir;
    const fs::path questions = dir.dir / "questions", assets = dir.dir / "assets";
    fs::create_directories(questions);
    std::ofstream(questions / "level2.json") << R"({"level": 2,
      "multipleChoice": [{"question": "Elma ne renktir?", "picture": "🍎", "answers": ["Kırmızı", "Mavi", "Mor"], "right": 0}],
      "gapFill": [{"question": "____ kırmızıdır.", "pieces": ["🍎", "⚪", "⚫"], "right": 0}]})";
    auto run = [&](const std::string& flags) {
        const std::string command =
            tool.string() + " " + flags + " " + questions.string() + " " + assets.string() + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    auto side = [&](const char* emoji) {
        std::optional<engine::ImageSize> size = engine::readImageSize((assets / emojiPictureFile(emoji)).string());
        return size && size->width == size->height ? size->width : -1;
    };

    ASSERT_EQ(run("--picture-pixels 240 --piece-pixels 140"), 0);
    EXPECT_EQ(side("🍎"), 240);
    EXPECT_EQ(side("⚪"), 140);
    EXPECT_EQ(side("⚫"), 140);

    for (const char* bad : {"--piece-pixels 0", "--piece-pixels 12", "--picture-pixels 2000", "--picture-pixels 24x",
                            "--picture-pixels"}) {
        fs::remove_all(assets);
        EXPECT_EQ(run(bad), 2) << bad;
        EXPECT_FALSE(fs::exists(assets)) << bad;
    }
}

}  // namespace
