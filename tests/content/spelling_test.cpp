// Every Turkish text the game shows is spelt right and written with its own letters: the banks,
// the scenes and prefabs, and the texts the game's code puts on screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app_test_files.h"
#include "turkish_spelling.h"

namespace {

using namespace spelling;

const std::string source = BILGIYOLU_SOURCE_DIR;

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Spelling, EveryTextTheGameShowsIsTurkish) {
    // The bank count is taken before the other texts are appended, so that each lower bound below
    // tests its own gatherers.
    std::vector<ShownText> texts = bankTexts(source + "/content");
    const std::size_t banks = texts.size();
    for (const ShownText& t : sceneTexts(source + "/content"))
        // The renderer's glyph test, never shown in play: it writes Turkish letters, not words.
        if (!t.file.ends_with("/scenes/smoke.json")) texts.push_back(t);
    for (const ShownText& t : codeTexts(source + "/game")) texts.push_back(t);
    // The gatherers must find something: an empty list would pass any spelling.
    ASSERT_GE(banks, 8u * 16u);
    // At least 41 texts must come from scenes and code together; a moved folder gives an empty
    // list, not an error, and would otherwise go unnoticed.
    ASSERT_GT(texts.size(), banks + 40);
    const std::vector<std::string> findings = spellingFindings(texts, readWordList(source + "/content/words.txt"));
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

// A folder a teacher or a designer could have written, with one slip of each sort.
TEST(Spelling, ASlipIsNamedWithItsFileAndText) {
    apptest::TempFolder dir;
    // The gatherers look for these subfolders by name and skip one that is missing, so the layout
    // has to mirror the real tree.
    for (const char* sub : {"content/questions", "content/scenes", "content/prefabs", "game/online"})
        std::filesystem::create_directories(dir / sub);
    const std::string bank = dir.write("content/questions/level1.json", R"({"level": 1,
      "multipleChoice": [{"question": "Elmaa ne renktir?", "answers": ["Kırmızı", "Mavi", "Mor"], "right": 0,
                          "explanation": "Olgun elma kırmızidir."},
                         {"question": "Hangisi inek?", "right": 0,
                          "answers": [{"picture": "🐄", "say": "inekk"}, {"picture": "🐑", "say": "koyun"}, "At"]}],
      "gapFill": [{"question": "Gunes ____ renktedir.", "pieces": ["🟡", "🔵", "🟣"], "right": 0}]})");
    // Only "BILGI" is a slip. The Behaviour's "text" must stay out of the findings, because its
    // component type is neither UiText nor InputField.
    const std::string scene = dir.write("content/scenes/menu.json", R"({"objects": [
      {"name": "Title", "components": [{"type": "UiText", "text": "BILGI YOLU"}]},
      {"name": "Field", "components": [{"type": "InputField", "placeholder": "Adını yaz"}]},
      {"name": "Name", "components": [{"type": "Behaviour", "text": "Bilgiyolu olarak yazılmış bir alan"}]}]})");
    // "Tıpıtıp" passes only because the word list given below contains it.
    const std::string prefab = dir.write("content/prefabs/sign.json",
                                         R"({"components": [{"type": "UiText", "text": "Tıpıtıp ye, cocuk uçar"}]})");
    // One literal of each kind: shown through warn, logged, commented out, and assigned to a
    // label. The first is the only slip that may be reported; "Tamam" is gathered too, but is
    // spelt right.
    const std::string code = dir.write("game/online/login.cpp", R"(
void Login::done() {
    warn("Giris Başarılı");
    engine::log("Giris log line, never shown");
    // label->text = "Yorumda yazilan";
    label->text = "Tamam";
}
)");
    std::vector<ShownText> texts = bankTexts(dir / "content");
    for (auto more : {sceneTexts(dir / "content"), codeTexts(dir / "game")})
        texts.insert(texts.end(), more.begin(), more.end());
    const std::vector<std::string> findings = spellingFindings(texts, {"Tıpıtıp"});
    // The order is that of gathering: bank, scene, prefab, code. Inside the bank, a question's own
    // fields come before its answers, and multipleChoice before gapFill.
    const std::vector<std::string> expected = {
        bank +
            ": \"Elmaa ne renktir?\": \"Elmaa\" is not a Turkish word hunspell knows; mend it, or add one of the "
            "game's own words to content/words.txt",
        bank +
            ": \"Olgun elma kırmızidir.\": \"kırmızidir\" is not a Turkish word hunspell knows; mend it, or add one "
            "of the game's own words to content/words.txt",
        bank +
            ": \"inekk\": \"inekk\" is not a Turkish word hunspell knows; mend it, or add one of the game's own "
            "words to content/words.txt",
        bank + ": \"Gunes ____ renktedir.\": \"Gunes\" stands for \"Güneş\": write it with its Turkish letters",
        scene + ": \"BILGI YOLU\": \"BILGI\" stands for \"BİLGİ\": write it with its Turkish letters",
        prefab + ": \"Tıpıtıp ye, cocuk uçar\": \"cocuk\" stands for \"çocuk\": write it with its Turkish letters",
        code + ": \"Giris Başarılı\": \"Giris\" stands for \"Giriş\": write it with its Turkish letters",
    };
    EXPECT_EQ(findings, expected) << joined(findings);
}

TEST(Spelling, WordsOfAShownText) {
    // Expected words are in text order. In the sixth case "3'ten" is cut to "3" and dropped for
    // having no letter, and "2x" is dropped whole because of its digit; in the last, “B” and Ç are
    // lone letters.
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"Ali'nin 8 bilyesi var.", {"Ali", "bilyesi", "var"}},
        {"“Kelebek” kelimesi kaç hecedir?", {"Kelebek", "kelimesi", "kaç", "hecedir"}},
        {"sürükle-bırak, Yükleniyor…", {"sürükle", "bırak", "Yükleniyor"}},
        {"Top, ____ gibi ____rı yuvarlaktır.", {"Top", "gibi", "yuvarlaktır"}},
        {"← →  yürü      ↑  tırman", {"yürü", "tırman"}},
        {"Puan : 0, 3'ten 7. Seviye 2x", {"Puan", "Seviye"}},
        {"“B” harfinden sonra Ç mi gelir?", {"harfinden", "sonra", "mi", "gelir"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
}

TEST(Spelling, TurkishLetterFormsOfAnAsciiWord) {
    // Two places can change, u and s, which makes three forms. The order is fixed: u alone, s
    // alone, then both.
    EXPECT_EQ(turkishLetterForms("kus"), (std::vector<std::string>{"küs", "kuş", "küş"}));
    const std::vector<std::string> forms = turkishLetterForms("Isik");
    // I, s and i can each change, so there are seven forms; these four are a sample with one, two
    // or three letters changed.
    for (const char* f : {"Işık", "İşik", "Işik", "Isık"})
        EXPECT_NE(std::find(forms.begin(), forms.end(), f), forms.end()) << f;
    EXPECT_EQ(std::find(forms.begin(), forms.end(), "Isik"), forms.end());
    // Both results are empty for different reasons: "Güneş" is not plain ASCII, and "Bal" has no
    // letter that could stand for a Turkish one.
    EXPECT_TRUE(turkishLetterForms("Güneş").empty());
    EXPECT_TRUE(turkishLetterForms("Bal").empty());
}

}  // namespace
