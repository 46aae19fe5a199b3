// The speaker buttons of the real level scene (content/scenes/level.json) with the clips the build
// made of the shipped banks: every question a panel shows there comes from a bank, so every panel
// shows its speaker, and a tap plays that question's clip.
#include <filesystem>
#include <fstream>

#include "engine/app/input_script.h"
#include "engine/io/image_codec.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/banks/read_aloud_text.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

namespace fs = std::filesystem;

struct LevelPanel {
    const char* what;
    int level;
    void (*show)();
    const char* speaker;
    friend void PrintTo(const LevelPanel& c, std::ostream* os) { *os << c.what; }
};

class LevelSpeakers : public GameTest, public testing::WithParamInterface<LevelPanel> {};

TEST_P(LevelSpeakers, ShowAndPlayTheClipTheBuildMadeOfTheQuestion) {
    const LevelPanel& c = GetParam();
    startEngine(true);
    // A device in the middle of a level: with no level point yet the level starts again at 1.
    engine::settings().setInt(SavedState::level, c.level);
    engine::settings().setInt(SavedState::levelPointIndex, 1);
    eng->loadScene(SceneNumbers::levelScene);
    frames(2);
    c.show();
    frames(2);
    ASSERT_TRUE(object(c.speaker).activeInHierarchy());
    auto played = [&] {
        std::vector<std::string> out;
        for (const auto& s : sounds)
            if (s.object == c.speaker && s.play) out.push_back(s.clip);
        return out;
    };
    // Never chosen, the setting reads as the panel opens at levels 1 and 2 only.
    EXPECT_EQ(played().size(), c.level <= 2 ? 1u : 0u);
    clearSounds();
    click(c.speaker);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(fs::exists(std::string(BILGIYOLU_ASSET_DIR) + "/voices/" + played()[0] + ".wav"));
    // Kept as a test output: the panel with its speaker, for a person to look at.
    const char* build = std::getenv("BILGIYOLU_BUILD_DIR");
    const fs::path dir = fs::path(build ? build : fs::temp_directory_path().string()) / "test-output" / "read-aloud";
    fs::create_directories(dir);
    const auto png = engine::encodePng(eng->capture());
    std::ofstream(dir / (std::string(c.what) + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Each shown answer has its own small speaker, which says that answer's word from the clip the
// build made of it; the hidden fourth answer has none. At level 3, where the answers are words
// (level 1's are mostly pictures, said by their `say`).
TEST_F(GameTest, EachAnswerOfTheRealSceneSaysItsOwnWord) {
    startEngine(false);
    engine::settings().setInt(SavedState::level, 3);
    engine::settings().setInt(SavedState::levelPointIndex, 1);
    engine::settings().setInt(Preferences::readAloud, 0);
    eng->loadScene(SceneNumbers::levelScene);
    frames(2);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(2);
    EXPECT_FALSE(object("AnswerSpeaker3").activeInHierarchy());
    for (int i = 0; i < 3; ++i) {
        const std::string speaker = "AnswerSpeaker" + std::to_string(i);
        SCOPED_TRACE(speaker);
        ASSERT_TRUE(object(speaker).activeInHierarchy());
        clearSounds();
        click(speaker);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].object, speaker);
        const std::string word = object("AnswerLabel" + std::to_string(i)).getComponent<engine::UiText>()->text;
        EXPECT_EQ("voices/" + sounds[0].clip + ".wav", readAloudClip(readAloudText(word)));
    }
}

void showMultipleChoice() { UIManagerLevelScene::instance->multipleChoicePanelVisibility(true); }
void showGapFill() { UIManagerLevelScene::instance->gapFillPanelVisibility(true); }
void showDragAndDrop() { UIManagerLevelScene::instance->dragAndDropExamReset(true); }

const LevelPanel panels[] = {
    {"level1_multipleChoice", 1, showMultipleChoice, "McSpeaker"},
    {"level1_gapFill", 1, showGapFill, "GapSpeaker"},
    {"level1_dragAndDrop", 1, showDragAndDrop, "DdSpeaker"},
    {"level5_multipleChoice", 5, showMultipleChoice, "McSpeaker"},
};
INSTANTIATE_TEST_SUITE_P(Panels, LevelSpeakers, testing::ValuesIn(panels),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
