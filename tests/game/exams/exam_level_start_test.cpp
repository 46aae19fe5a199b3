// The real level scene started on a device whose stored level is not yet the one the scene plays:
// a fresh device (no level stored) and one that finished the last level both play level 1, and
// the exams ask level 1's questions from the first station on.
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/paths.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/banks/question_bank_reader.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/exams/exams_handler.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

struct StartCase {
    const char* what;
    int level, levelPointIndex;
};

class ExamsAtLevelStart : public GameTest, public testing::WithParamInterface<StartCase> {};

TEST_P(ExamsAtLevelStart, AskTheQuestionsOfTheLevelTheScenePlays) {
    engine::settings().setInt(SavedState::level, GetParam().level);
    engine::settings().setInt(SavedState::levelPointIndex, GetParam().levelPointIndex);
    engine::settings().setInt(SavedState::resetScene, 1);  // no reload of its own
    eng->loadScene(SceneNumbers::levelScene);
    frames(2);
    ASSERT_EQ(ExamsHandler::getSelectedLevel(), 1);
    const QuestionBank bank = loadQuestionBank(*engine::findAsset("questions/level1.json"));

    // Level 1's bank holds a question for every station: none keeps its own name.
    const std::set<std::string> kinds{"multipleChoice", "gapFill", "draganddrop"};
    for (auto& station : ExamsHandler::instance->questionsTableList)
        EXPECT_TRUE(kinds.count(station->name())) << station->name() << " asks nothing";

    std::set<std::string> gapFills, choices;
    for (const auto& q : bank.gapFill) gapFills.insert(q.question);
    for (const auto& q : bank.multipleChoice) choices.insert(q.question);
    EXPECT_TRUE(gapFills.count(object("GapQuestion").getComponent<engine::UiText>()->text));
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    EXPECT_TRUE(object("MultipleChoicePanel").activeInHierarchy());
    EXPECT_TRUE(choices.count(object("McQuestion").getComponent<engine::UiText>()->text));
    // Nothing the library threw at the start reached the log as a bare line.
    for (const std::string& line : logs->lines()) EXPECT_EQ(line.find("vector::"), std::string::npos) << line;
}

const StartCase starts[] = {
    {"FreshDevice", 0, 0},
    {"AfterTheLastLevel", 9, 8},
};
INSTANTIATE_TEST_SUITE_P(Devices, ExamsAtLevelStart, testing::ValuesIn(starts),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
