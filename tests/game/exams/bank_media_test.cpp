// What the build makes from the banks, and the check that it is all there: an emoji picture for
// every emoji a bank names and a read-aloud clip for every question, each missing one a finding
// naming the file, the question and the field.
#include "game/exams/bank_media.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/io/image_codec.h"
#include "game/exams/bank_picture.h"
#include "game/exams/question_bank_reader.h"
#include "game/exams/read_aloud_text.h"

namespace {

namespace fs = std::filesystem;

const char* bank = R"({"level": 2,
  "multipleChoice": [{"question": "Elma ne renktir?", "picture": "🍎", "answers": ["Kırmızı", "Mavi", "Mor"], "right": 0}],
  "gapFill": [{"question": "Kar ____ renktedir.", "pieces": ["⚪", "⚫", "level/heart"], "right": 0}]})";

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
    EXPECT_EQ(image->width, 160);
    EXPECT_EQ(image->height, 160);
    // A red apple in the middle, and room around it.
    const std::uint8_t* mid = image->pixel(80, 90);
    EXPECT_EQ(mid[3], 255);
    EXPECT_GT(mid[0], mid[1] + 60);
    EXPECT_EQ(image->pixel(0, 0)[3], 0);

    EXPECT_EQ(pictureSprite("🍎"), "pictures/emoji/1f34e.png");
    EXPECT_EQ(emojiPictureFile("7️⃣"), "pictures/emoji/37-fe0f-20e3.png");
    // An emoji no bank had at the last build is drawn from the font at run time meanwhile.
    EXPECT_EQ(pictureSprite("🦄"), "emoji:🦄");
    EXPECT_EQ(pictureSprite("level/heart"), "level/heart.png");
}

}  // namespace
