// The exam panels' speaker buttons on tests/game/fixtures/exam_panels.json: the button shows for
// a question that has its read-aloud clip, plays it (once, never over itself), and hides for one
// that has none. The clips are made here, in a folder of the test's own, so the cases do not hang
// on the clips the build made of the shipped banks.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/input_script.h"
#include "engine/app/trace_writer.h"
#include "engine/audio/audio_source.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/banks/read_aloud_text.h"
#include "game/core/saved_state.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

namespace fs = std::filesystem;

class ReadAloudPanels : public GameTest {
protected:
    // The fixture with its speakers looking for clips in a folder of the test's own.
    void SetUp() override {
        GameTest::SetUp();
        voices = dataDir + "/voices";
        fs::create_directories(voices);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(fixture("exam_panels.json")));
        for (auto& o : scene["objects"]) {
            if (!o.contains("components")) continue;
            for (auto& c : o["components"])
                if (c["type"] == "ReadAloud" || c["type"] == "ExamFeedback") c["clipFolder"] = voices;
            // As in the level scene, the multiple choice's explanation is read by a voice of its
            // own outside the panel, with the caption that shows its words once the panel closed.
            if (o["name"] == "McFeedback")
                for (auto& c : o["components"])
                    if (c["type"] == "ExamFeedback") c["voice"] = c["caption"] = "ExplanationVoice";
        }
        scene["objects"].push_back(nlohmann::json::parse(R"({"name": "ExplanationVoice", "components": [
            {"type": "AudioSource"}, {"type": "SpokenCaption", "voice": "ExplanationVoice", "plate": "Caption",
             "text": "CaptionText", "panels": ["MultipleChoicePanel"]}]})"));
        scene["objects"].push_back(
            nlohmann::json::parse(R"({"name": "Caption", "layer": "ui", "components": [{"type": "UiImage"}]})"));
        scene["objects"].push_back(nlohmann::json::parse(
            R"({"name": "CaptionText", "layer": "ui", "parent": "Caption", "components": [{"type": "UiText"}]})"));
        scenePath = dataDir + "/exam_voices.json";
        std::ofstream(scenePath) << scene.dump();
    }
    // A clip of `seconds` of silence for these words, where ReadAloud looks for it.
    std::string clipFor(const std::string& words, float seconds = 2) {
        const std::string name = readAloudClipName(words);
        const std::uint32_t rate = 22050, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
        std::ofstream out(voices + "/" + name, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        out << "data";
        u32(bytes);
        out << std::string(bytes, '\0');
        return fs::path(name).stem().string();
    }
    void open(int level, void (*show)()) {
        engine::settings().setInt(SavedState::level, level);
        eng->loadScenePath(scenePath);
        frames(2);
        show();
        frames(2);
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }

    std::string voices, scenePath;
};

void showMultipleChoice() { UIManagerLevelScene::instance->multipleChoicePanelVisibility(true); }
void showGapFill() { UIManagerLevelScene::instance->gapFillPanelVisibility(true); }
void showDragAndDrop() { UIManagerLevelScene::instance->dragAndDropExamReset(true); }

struct PanelCase {
    const char* what;
    void (*show)();
    const char* speaker;
    const char* words;  // of the level-5 question the panel shows
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.what; }
};

const PanelCase panels[] = {
    // The answers are dealt anew onto the buttons, so the question is read alone first.
    {"multipleChoice", showMultipleChoice, "McSpeaker", "7 + 5 kaç eder?"},
    {"gapFill", showGapFill, "GapSpeaker", "8 + boşluk eşittir 15"},
    {"dragAndDrop", showDragAndDrop, "DdSpeaker", "Toplamı 10 olanları eşleştir."},
};

class SpeakerButtons : public ReadAloudPanels, public testing::WithParamInterface<PanelCase> {};

TEST_P(SpeakerButtons, PlayTheQuestionsClipAndStartItAgainRatherThanOverIt) {
    const std::string clip = clipFor(GetParam().words);
    open(5, GetParam().show);
    ASSERT_TRUE(shown(GetParam().speaker));
    clearSounds();
    const std::string tracePath = dataDir + "/trace.jsonl";
    auto trace = std::make_unique<engine::TraceWriter>(tracePath);
    click(GetParam().speaker);
    EXPECT_EQ(plays(clip), 1);
    // Tapped again while it speaks: stopped, then from the beginning, on the same voice.
    click(GetParam().speaker);
    trace.reset();
    std::vector<std::string> heard;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j["kind"] == "sound")
            heard.push_back(j["object"].get<std::string>() + " " + j["clip"].get<std::string>() + " " +
                            j["action"].get<std::string>());
    }
    const std::string speaker = std::string(GetParam().speaker) + " " + clip;
    EXPECT_EQ(heard, (std::vector<std::string>{speaker + " play", speaker + " stop", speaker + " play"}));
}

TEST_P(SpeakerButtons, AreHiddenForAQuestionWithoutAClip) {
    open(5, GetParam().show);
    EXPECT_FALSE(shown(GetParam().speaker));
    clearSounds();
    click(GetParam().speaker);
    EXPECT_TRUE(sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(Panels, SpeakerButtons, testing::ValuesIn(panels),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ReadAloudPanels, TheButtonFollowsTheQuestionShown) {
    // Level 1 asks two multiple-choice questions, in a shuffled order; only one has a clip.
    clipFor("Elma ne renktir?");
    open(1, showMultipleChoice);
    std::map<std::string, bool> seen;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            click("Answer0");
            seconds(3.2f);
            ASSERT_FALSE(shown("MultipleChoicePanel"));
            showMultipleChoice();
            frames(2);
        }
        seen[object("McQuestion").getComponent<engine::UiText>()->text] = shown("McSpeaker");
    }
    EXPECT_EQ(seen, (std::map<std::string, bool>{{"Elma ne renktir?", true}, {"Muz ne renktir?", false}}));
}

// With every clip the build makes (each question alone, each answer's word, the answers'
// numbers), a multiple choice is read as shown: the question, then each answer on its button
// after its number, and a hidden fourth button not at all.
TEST_F(ReadAloudPanels, AnswersAreReadInTheOrderShownWithTheirNumbers) {
    for (const char* words : {"7 + 5 = ?", "Elma ne renktir?", "Muz ne renktir?", "10", "11", "12", "13", "Kırmızı",
                              "Mavi", "Mor", "Yeşil", "Sarı", "Siyah"})
        clipFor(readAloudText(words), 0.5f);
    for (std::size_t i = 0; i < 4; ++i) clipFor(readAloudText(answerOrdinal(i)), 0.5f);
    for (int level : {1, 5}) {
        open(level, showMultipleChoice);
        std::vector<std::string> expected{
            clipFor(readAloudText(object("McQuestion").getComponent<engine::UiText>()->text), 0.5f)};
        for (int i = 0; i < 4; ++i) {
            const std::string label = "AnswerLabel" + std::to_string(i);
            if (!shown(label)) continue;
            expected.push_back(clipFor(readAloudText(answerOrdinal(static_cast<std::size_t>(i))), 0.5f));
            expected.push_back(clipFor(readAloudText(object(label).getComponent<engine::UiText>()->text), 0.5f));
        }
        EXPECT_EQ(expected.size(), level == 1 ? 7u : 9u);
        clearSounds();
        click("McSpeaker");
        seconds(6);
        std::vector<std::string> heard;
        for (const auto& s : sounds)
            if (s.object == "McSpeaker" && s.play) heard.push_back(s.clip);
        EXPECT_EQ(heard, expected) << "level " << level;
    }
}

TEST_F(ReadAloudPanels, ClosingThePanelSilencesTheClip) {
    clipFor(panels[0].words, 10);
    open(5, showMultipleChoice);
    click("McSpeaker");
    const engine::AudioSource& voice = *object("McSpeaker").getComponent<engine::AudioSource>();
    ASSERT_TRUE(voice.isPlaying());
    click("Answer1");
    seconds(3.2f);
    ASSERT_FALSE(shown("MultipleChoicePanel"));
    EXPECT_FALSE(voice.isPlaying());
}

// The explanation is read after the answer, over whatever the panel was reading. The panel
// closes after its 3 seconds as ever; the voice reads on to the last word, and its words stand in
// the caption from the panel's close until then.
TEST_F(ReadAloudPanels, TheExplanationIsReadToItsEndWithItsWordsShownOnceThePanelClosed) {
    clipFor(panels[0].words, 10);
    const std::string words = "7 ile 5, 12 eder.";
    const std::string explanation = clipFor(readAloudText(words), 4.5f);
    open(5, showMultipleChoice);
    click("McSpeaker");
    const engine::AudioSource& reading = *object("McSpeaker").getComponent<engine::AudioSource>();
    ASSERT_TRUE(reading.isPlaying());
    clearSounds();
    click("Answer0");
    EXPECT_FALSE(reading.isPlaying()) << "the question read on under the explanation";
    ASSERT_EQ(plays(explanation), 1);
    EXPECT_EQ(sounds.back().object, "ExplanationVoice");
    seconds(1);
    EXPECT_TRUE(shown("MultipleChoicePanel"));
    EXPECT_FALSE(shown("Caption")) << "the caption shows what the open panel shows itself";
    seconds(2.2f);
    ASSERT_FALSE(shown("MultipleChoicePanel")) << "the panel waited for the explanation";
    const engine::AudioSource& voice = *object("ExplanationVoice").getComponent<engine::AudioSource>();
    EXPECT_TRUE(voice.isPlaying()) << "the explanation was cut off with the panel";
    EXPECT_TRUE(shown("Caption"));
    EXPECT_EQ(object("CaptionText").getComponent<engine::UiText>()->text, words);
    seconds(1.5f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(shown("Caption")) << "the caption stayed after the last word";
}

struct WordsCase {
    const char* question;
    std::vector<std::string> answers;
    const char* words;
};

TEST(ReadAloudText, SignsAreSaidInWordsAndAnswersCountedInTurkish) {
    const WordsCase cases[] = {
        {"Elma ne renktir?",
         {"Kırmızı", "Mavi", "Mor", ""},
         "Elma ne renktir? Birinci cevap: Kırmızı. İkinci cevap: Mavi. Üçüncü cevap: Mor."},
        {"15 - 6 = ?",
         {"9", "8", "11", "21"},
         "15 eksi 6 kaç eder? Birinci cevap: 9. İkinci cevap: 8. Üçüncü cevap: 11. Dördüncü cevap: 21."},
        {"Bu hangi şekil", {"Kare", "Daire"}, "Bu hangi şekil. Birinci cevap: Kare. İkinci cevap: Daire."},
        {"16 - ____ = 10", {}, "16 eksi boşluk eşittir 10"},
        {"7 × 8 = ?", {"54", "56"}, "7 çarpı 8 kaç eder? Birinci cevap: 54. İkinci cevap: 56."},
        {"36 ÷ 4 = ____", {}, "36 bölü 4 eşittir boşluk"},
        {"Güneş ____ renktedir.  ", {}, "Güneş boşluk renktedir."},
    };
    for (const WordsCase& c : cases) EXPECT_EQ(readAloudText(c.question, c.answers), c.words) << c.question;
}

TEST(ReadAloudText, ClipsAreNamedByTheirWordsAlone) {
    const std::string a = readAloudClip("Elma ne renktir?");
    EXPECT_EQ(a, readAloudClip("Elma ne renktir?"));
    EXPECT_NE(a, readAloudClip("Elma ne renktir? "));
    EXPECT_EQ(a.rfind("voices/", 0), 0u);
    EXPECT_EQ(a.size(), std::string("voices/0123456789abcdef.wav").size());
}

}  // namespace
