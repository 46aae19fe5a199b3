// The three exam panels on a small level-scene fixture (tests/game/fixtures/exam_panels.json):
// real panels, buttons and pieces; pieces dragged with the pointer reach their targets through
// the UI layer's trigger contacts.
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/app/input_script.h"
#include "engine/io/settings_store.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/banks/bank_picture.h"
#include "game/core/saved_state.h"
#include "game/exams/choice_caption.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_controls.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/exam_notice.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/exams_handler.h"
#include "game/exams/gap_fill.h"
#include "game/exams/multiple_choice.h"
#include "game/level/score.h"
#include "game/level/ui_manager_level_scene.h"
#include "game/player/player_movement.h"
#include "game_test.h"

namespace {

using engine::Vec2;

class ExamPanels : public GameTest {
protected:
    void open(int level) {
        engine::settings().setInt(SavedState::level, level);
        load("exam_panels.json");
        frames(2);
    }
    void pointer(engine::InputEvent::Kind kind, Vec2 at) {
        engine::InputScript script;
        engine::InputEvent e;
        e.kind = kind;
        e.point = at;
        script.add(e);
        eng->addInput(script);
        frames(1);
    }
    // Press on the piece, move in steps to `to`, and let go there.
    void drag(const std::string& piece, Vec2 to, bool letGo = true) {
        const Vec2 from = at(piece);
        pointer(engine::InputEvent::Kind::pointerDown, from);
        for (int i = 1; i <= 6; ++i) {
            const float f = static_cast<float>(i) / 6;
            pointer(engine::InputEvent::Kind::pointerMove,
                    {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
        // The area meets the target in the physics step after the piece got there.
        frames(1);
        if (letGo) pointer(engine::InputEvent::Kind::pointerUp, to);
    }
    Vec2 at(const std::string& name) {
        const engine::Vec3 p = position(name);
        return {p.x, p.y};
    }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    engine::Color colour(const std::string& name) { return object(name).getComponent<engine::UiImage>()->color; }
    bool interactable(const std::string& name) { return object(name).getComponent<engine::Button>()->interactable; }
    int score() { return Score::instance->getScore(); }
    // A key pressed and let go, and the frame that follows.
    void key(engine::Key k) {
        tap(k);
        frames(3);
    }
    // The fixture with every panel reading the banks in `folder` besides its own questions.
    void openWithBanks(int level, const std::string& folder) {
        engine::settings().setInt(SavedState::level, level);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(fixture("exam_panels.json")));
        for (auto& o : scene["objects"]) {
            if (o["name"] != "Exams") continue;
            for (auto& c : o["components"])
                if (c["type"] == "MultipleChoice" || c["type"] == "GapFill" || c["type"] == "ExamDragAndDrop")
                    c["questionBanks"] = folder;
        }
        const std::string path = dataDir + "/exam_banks.json";
        std::ofstream(path) << scene.dump();
        eng->loadScenePath(path);
        frames(2);
    }
    // As openWithBanks, with a caption (plate and text, as the level scene has them) on every
    // piece and on every drag-and-drop target; shown from the start, so only the questions hide them.
    void openWithCaptions(int level, const std::string& folder) {
        engine::settings().setInt(SavedState::level, level);
        nlohmann::json scene = nlohmann::json::parse(std::ifstream(fixture("exam_panels.json")));
        auto captions = [&](const std::string& prefix, const char* suffix) {
            nlohmann::json list = nlohmann::json::array();
            for (const char* p : {"A", "B", "C"}) {
                const std::string owner = prefix + p + suffix, name = owner + "Caption";
                scene["objects"].push_back(
                    {{"name", name},
                     {"layer", "ui"},
                     {"parent", owner},
                     {"active", true},
                     {"components", {{{"type", "UiImage"}}, {{"type", "PieceCaption"}, {"label", name + "Text"}}}}});
                scene["objects"].push_back({{"name", name + "Text"},
                                            {"layer", "ui"},
                                            {"parent", name},
                                            {"components", {{{"type", "UiText"}, {"shrinkToFit", true}}}}});
                list.push_back(name);
            }
            return list;
        };
        for (auto& o : scene["objects"]) {
            if (o["name"] != "Exams") continue;
            for (auto& c : o["components"]) {
                if (c["type"] == "GapFill" || c["type"] == "ExamDragAndDrop") c["questionBanks"] = folder;
                if (c["type"] == "GapFill") c["pieceCaptions"] = captions("GapPiece", "");
                if (c["type"] == "ExamDragAndDrop") {
                    c["pieceCaptions"] = captions("DdPiece", "");
                    c["targetCaptions"] = captions("DdPiece", "Fixed");
                }
            }
        }
        const std::string path = dataDir + "/exam_captions.json";
        std::ofstream(path) << scene.dump();
        eng->loadScenePath(path);
        frames(2);
    }
    // The caption `name` shows `word` and stands where `under` says of its piece.
    void expectCaption(const std::string& name, const std::string& word, bool under) {
        SCOPED_TRACE(name);
        ASSERT_EQ(shown(name), !word.empty());
        EXPECT_EQ(text(name + "Text"), word);
        if (word.empty()) return;
        const engine::GameObject& piece = *object(name).parent();
        const float below = at(name).y - piece.position().y;
        EXPECT_EQ(at(name).x, piece.position().x);
        const float half = object(name).size().y / 2;
        if (under) {
            EXPECT_GT(below + half, piece.size().y / 2) << "past the picture's foot";
            EXPECT_GE(below - half, piece.size().y / 4) << "over no more than the picture's lowest quarter";
        } else {
            EXPECT_EQ(below, 0) << "in the middle of the tile";
        }
    }
    // A folder of banks written here: file name to text.
    std::string banks(const std::map<std::string, std::string>& files) {
        const std::string folder = dataDir + "/banks";
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : files) std::ofstream(folder + "/" + name) << text;
        return folder;
    }
    int linesWith(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logs->lines()) n += line.find(part) != std::string::npos;
        return n;
    }
    // The button that shows the question's answer `answer` (as the bank or scene writes it): the
    // answers are dealt onto the buttons anew for every question.
    int labelOf(int answer) {
        const std::vector<int>& order = MultipleChoice::instance->shownOrder();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == answer) return static_cast<int>(i);
        ADD_FAILURE() << "answer " << answer << " is on no button";
        return 0;
    }
    std::string button(int answer) { return "Answer" + std::to_string(labelOf(answer)); }
    void clickAnswer(int i) {
        const Vec2 p = at("Answer" + std::to_string(i));
        pointer(engine::InputEvent::Kind::pointerDown, p);
        pointer(engine::InputEvent::Kind::pointerUp, p);
    }
};

const engine::Color white{1, 1, 1, 1};
// Colours are compared exactly, so this must be the same 112, 224, 0 over 255 that the panels
// paint a right answer with.
const engine::Color green{112.0f / 255.0f, 224.0f / 255.0f, 0, 1};
const engine::Color red{1, 0, 0, 1};

TEST(ExamShuffle, ListsOfOneStayAndEveryOrderOfThreeOccurs) {
    // The fixed seed makes the run repeatable. Three items have 3! = 6 orders, and with an even
    // shuffle the chance that 200 runs miss a given one is (5/6)^200, practically nil.
    engine::seedRandom(7);
    std::vector<int> one{5};
    int slot = 0;
    randomQuestion(one, slot);
    EXPECT_EQ(one, std::vector<int>{5});
    std::set<std::vector<int>> seen;
    for (int run = 0; run < 200; ++run) {
        std::vector<int> three{0, 1, 2};
        randomQuestion(three, slot);
        seen.insert(three);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(ExamPanels, StationsAreNamedOncePerQuestionOfTheLevel) {
    // Level 5 has one question of each kind: three names for five stations, the last two keep
    // their own names; level 1 has five (two multiple-choice, one drag-and-drop, two gap fills).
    open(5);
    std::map<std::string, int> kinds;
    for (auto& station : ExamsHandler::instance->questionsTableList) ++kinds[station->name()];
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"multipleChoice", 1}, {"draganddrop", 1}, {"gapFill", 1}, {"Station3", 1}, {"Station4", 1}}));
    open(1);
    kinds.clear();
    for (auto& station : ExamsHandler::instance->questionsTableList) ++kinds[station->name()];
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"multipleChoice", 2}, {"draganddrop", 1}, {"gapFill", 2}}));
}

struct StationCase {
    const char* kind;   // the station's name
    const char* panel;  // the panel it opens
};

class StationContacts : public ExamPanels, public testing::WithParamInterface<StationCase> {};

TEST_P(StationContacts, OpenTheirPanelOnceAndFreezeThePlayer) {
    open(5);
    engine::GameObject* station = nullptr;
    // At level 5 one station bears each kind's name, so the search has a single match. It must run
    // after open(), which gives the stations their names.
    for (auto& s : ExamsHandler::instance->questionsTableList)
        if (s->name() == GetParam().kind) station = s.get();
    ASSERT_NE(station, nullptr);
    // The player is put right on the station, and the frames that follow let physics report the
    // contact that opens the panel.
    object("Player").setPosition(station->position());
    frames(2);
    EXPECT_TRUE(shown(GetParam().panel));
    EXPECT_TRUE(PlayerMovement::frozen());
    // With its collider off, the station cannot report another contact while the player still
    // stands on it.
    EXPECT_FALSE(station->getComponent<engine::Collider2D>()->enabled);
    EXPECT_EQ(plays("exam_loop"), 1);
}

const StationCase stations[] = {
    {"multipleChoice", "MultipleChoicePanel"},
    {"gapFill", "GapFillPanel"},
    {"draganddrop", "DragAndDropPanel"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, StationContacts, testing::ValuesIn(stations),
                         [](const auto& info) { return std::string(info.param.kind); });

struct AnswerCase {
    const char* what;
    int tap;           // the answer tapped (the right one is 1)
    int points;        // added
    const char* clip;  // played
    const char* word;  // said on the panel
};

class MultipleChoiceAnswers : public ExamPanels, public testing::WithParamInterface<AnswerCase> {};

TEST_P(MultipleChoiceAnswers, AreJudgedLockedAndClosedThreeSecondsLater) {
    const AnswerCase& c = GetParam();
    open(5);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    ASSERT_TRUE(shown("MultipleChoicePanel"));
    EXPECT_EQ(text("McQuestion"), "7 + 5 = ?");
    EXPECT_TRUE(PlayerMovement::frozen());
    EXPECT_TRUE(shown("Answer3"));
    clearSounds();
    clickAnswer(labelOf(c.tap));
    EXPECT_EQ(score(), c.points);
    EXPECT_EQ(plays(c.clip), 1);
    // The right answer ticked either way, a wrong choice crossed, in words too, and why.
    EXPECT_TRUE(shown("AnswerTick" + std::to_string(labelOf(1))));
    EXPECT_EQ(shown("AnswerCross" + std::to_string(labelOf(c.tap))), c.tap != 1);
    for (int i = 0; i < 4; ++i) {
        if (i != labelOf(1)) {
            EXPECT_FALSE(shown("AnswerTick" + std::to_string(i)));
        }
    }
    EXPECT_EQ(text("McFeedbackWord"), c.word);
    EXPECT_EQ(text("McExplanation"), "7 ile 5, 12 eder.");
    EXPECT_FALSE(interactable("Answer2"));
    EXPECT_FALSE(interactable("McOk"));
    seconds(2.9f);
    EXPECT_TRUE(shown("MultipleChoicePanel"));
    seconds(0.2f);
    EXPECT_FALSE(shown("MultipleChoicePanel"));
    EXPECT_FALSE(PlayerMovement::frozen());
    EXPECT_TRUE(interactable("Answer2"));
}

const AnswerCase answers[] = {
    {"right", 1, 20, "success", "Doğru!"},
    {"wrong", 3, 0, "failure", "Doğrusu bu"},
};
INSTANTIATE_TEST_SUITE_P(Taps, MultipleChoiceAnswers, testing::ValuesIn(answers),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ExamPanels, AWrongAnswerShowsTheRightOneGreenAndTheChosenRedUntilClosed) {
    open(5);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    EXPECT_FALSE(shown("McPicture"));
    clickAnswer(labelOf(3));
    EXPECT_EQ(colour(button(1)), green);
    EXPECT_EQ(colour(button(3)), red);
    EXPECT_EQ(colour(button(0)), white);
    seconds(3.1f);
    EXPECT_EQ(colour(button(3)), white);
}

TEST_F(ExamPanels, UpToLevelFourTheFourthAnswerIsHidden) {
    // Level 1 stands for the lower levels here. The third answer is checked too, to show that only
    // the fourth is left out.
    open(1);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    EXPECT_TRUE(shown("Answer2"));
    EXPECT_FALSE(shown("Answer3"));
}

TEST_F(ExamPanels, TheRightGapPieceIsFixedJudgedAndThePanelCloses) {
    open(1);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    // Kept to compare after the close: level 1 has two gap fills, so the panel must have moved on
    // to the other one by then.
    const std::string first = text("GapQuestion");
    clearSounds();
    drag("GapPieceB", at("Gap"), false);
    // Judged at the contact, the finger still down.
    EXPECT_EQ(at("GapPieceB").x, at("Gap").x);
    // The piece snaps to the exact centre of the gap, hence the equality without a tolerance.
    EXPECT_EQ(at("GapPieceB").y, at("Gap").y);
    EXPECT_TRUE(shown("GapPieceBTick"));
    EXPECT_EQ(score(), 5);
    EXPECT_EQ(plays("success"), 1);
    pointer(engine::InputEvent::Kind::pointerUp, at("Gap"));
    // The tick goes within the first second while the panel stays open. The 2.1 seconds below
    // bring the total to 3.1, past the closing.
    seconds(1.0f);
    EXPECT_FALSE(shown("GapPieceBTick"));
    EXPECT_TRUE(shown("GapFillPanel"));
    seconds(2.1f);
    EXPECT_FALSE(shown("GapFillPanel"));
    EXPECT_NE(text("GapQuestion"), first);
    // The collider of piece B's fixed place has to be on again for the next question's contacts.
    EXPECT_TRUE(object("GapPieceBFixed").getComponent<engine::Collider2D>()->enabled);
}

// Level 1 has two gap fills: past the second the last one stays on the panel, told to nobody.
TEST_F(ExamPanels, PastTheLevelsLastGapFillItsQuestionStaysWithoutALogLine) {
    open(1);
    GapFill::instance->resetQuestion();
    const std::string last = text("GapQuestion");
    GapFill::instance->resetQuestion();
    EXPECT_EQ(text("GapQuestion"), last);
    EXPECT_EQ(linesWith("vector::"), 0);
}

TEST_F(ExamPanels, AfterTheGapFillDropIsJudgedThePiecesStayPut) {
    open(1);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    drag("GapPieceA", at("Gap"));
    EXPECT_TRUE(shown("GapPieceACross"));
    // Read after the verdict, so this is the place in the gap and not where the piece started.
    const Vec2 fixed = at("GapPieceA");
    const Vec2 other = at("GapPieceC");
    // Another piece dragged and let go during the 3 seconds: the answer stays in the gap.
    drag("GapPieceC", {100, 100});
    EXPECT_EQ(at("GapPieceA").x, fixed.x);
    EXPECT_EQ(at("GapPieceA").y, fixed.y);
    EXPECT_EQ(at("GapPieceC").x, other.x);
    EXPECT_EQ(at("GapPieceC").y, other.y);
    // Piece A was wrong and the later drag of C is not judged, so no points are added.
    EXPECT_EQ(score(), 0);
}

TEST_F(ExamPanels, ThreeDropsAreJudgedEachAndTheThirdClosesTheDragAndDrop) {
    open(1);
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    EXPECT_TRUE(PlayerMovement::frozen());
    const std::vector<int>& drawn = ExamDragAndDrop::instance->endPlaces();
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{0, 1, 2}));
    clearSounds();
    drag("DdPieceA", at("HolderA"));
    drag("DdPieceB", at("HolderC"));  // wrong
    EXPECT_TRUE(shown("DragAndDropPanel"));
    const Vec2 cStart = at("DdPieceC");
    drag("DdPieceC", at("HolderC"));  // its own target is taken: back to its start
    EXPECT_EQ(at("DdPieceC").x, cStart.x);
    EXPECT_EQ(at("DdPieceA").x, at("HolderA").x);
    drag("DdPieceC", at("HolderB"));  // wrong: the third drop
    EXPECT_EQ(score(), 5);
    EXPECT_EQ(plays("success"), 1);
    EXPECT_EQ(plays("failure"), 2);
    EXPECT_EQ(DragAndDrop::dragAndDropCounter, 0);
    seconds(2.9f);
    EXPECT_TRUE(shown("DragAndDropPanel"));
    seconds(0.2f);
    EXPECT_FALSE(shown("DragAndDropPanel"));
    EXPECT_FALSE(PlayerMovement::frozen());
}

TEST_F(ExamPanels, DropsCountedBeforeADragAndDropOpensDoNotCloseIt) {
    // As if a level had been left with two drops of an unfinished question counted.
    DragAndDrop::dragAndDropCounter = 2;
    open(1);
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    drag("DdPieceA", at("HolderA"));
    EXPECT_EQ(DragAndDrop::dragAndDropCounter, 1);
    // Longer than the three-second delay, so a close wrongly started by the first drop would have
    // happened by now.
    seconds(3.5f);
    EXPECT_TRUE(shown("DragAndDropPanel"));
}

TEST_F(ExamPanels, TheKeyboardAnswersAMultipleChoiceWithTheRingOnTheFocus) {
    open(5);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    EXPECT_TRUE(shown("FocusRing"));
    EXPECT_EQ(at("FocusRing").x, at("Answer0").x);
    key(engine::Key::left);  // from the first round to the last
    EXPECT_EQ(at("FocusRing").x, at("Answer3").x);
    key(engine::Key::right);
    for (int i = 0; i < labelOf(1); ++i) key(engine::Key::right);
    EXPECT_EQ(at("FocusRing").x, at(button(1)).x);
    clearSounds();
    key(engine::Key::enter);
    frames(1);
    EXPECT_EQ(score(), 20);
    EXPECT_EQ(plays("success"), 1);
    key(engine::Key::enter);  // locked: a second answer counts nothing
    frames(1);
    EXPECT_EQ(plays("success") + plays("failure"), 1);
    seconds(3.1f);
    EXPECT_FALSE(shown("FocusRing"));
}

// The number keys answer the answer shown at their place; a key past the last one shown does nothing.
struct NumberKeyCase {
    const char* what;
    int level;
    std::vector<int> keys;  // 1 to 4; 0: the key of the button showing the right answer
    int judged;             // the place (from 0) of the button the keys answer
};

class NumberKeys : public ExamPanels, public testing::WithParamInterface<NumberKeyCase> {};

TEST_P(NumberKeys, AnswerTheAnswerAtTheirPlace) {
    const NumberKeyCase& c = GetParam();
    open(c.level);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    clearSounds();
    // Where the fixture's questions have their right answer as written.
    const std::map<std::string, int> rightAnswers{{"7 + 5 = ?", 1}, {"Elma ne renktir?", 0}, {"Muz ne renktir?", 1}};
    const int right = labelOf(rightAnswers.at(text("McQuestion")));
    for (int k : c.keys) key(engine::digitKey(k ? k : right + 1));
    const int judged = c.judged < 0 ? right : c.judged;
    EXPECT_EQ(score(), judged == right ? 20 : 0);
    EXPECT_EQ(plays("success") + plays("failure"), 1) << "one answer, and only one";
    EXPECT_EQ(colour("Answer" + std::to_string(right)), green);
    if (judged != right) {
        EXPECT_EQ(colour("Answer" + std::to_string(judged)), red);
    }
    EXPECT_FALSE(interactable("Answer0"));
}

const NumberKeyCase numberKeys[] = {
    {"RightAtLevelFive", 5, {0}, -1},  // 7 + 5 = ? : 11, 12, 13, 10
    {"FourthAtLevelFive", 5, {4, 1}, 3},
    {"NoFourthBelowLevelFive", 1, {4, 3}, 2},  // 4 finds no answer, 3 the third shown
};
INSTANTIATE_TEST_SUITE_P(MultipleChoice, NumberKeys, testing::ValuesIn(numberKeys),
                         [](const auto& info) { return std::string(info.param.what); });

// A ring of four bars frames what it is on, at that thing's own size, and leaves it in sight.
TEST_F(ExamPanels, TheRingsBarsFrameTheFocusedThing) {
    // open() would load the fixture as it stands, so this test sets the level itself and loads a
    // copy with four bars added under FocusRing.
    engine::settings().setInt(SavedState::level, 5);
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(fixture("exam_panels.json")));
    for (const char* edge : {"Top", "Bottom", "Left", "Right"})
        scene["objects"].push_back({{"name", std::string("Ring") + edge}, {"layer", "ui"}, {"parent", "FocusRing"}});
    const std::string path = dataDir + "/exam_ring.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // scene is loaded from it.
    std::ofstream(path) << scene.dump();
    eng->loadScenePath(path);
    frames(2);
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    // Moves the focus from the first answer to the second, whose place and size are measured next.
    key(engine::Key::down);
    const Vec2 c = at("Answer1");
    const Vec2 s = object("Answer1").size();
    const float w = ExamControls::instance->ringWidth;
    // 24 larger in both directions, which is a margin of 12 on every side of the answer.
    const Vec2 ring{s.x + 24, s.y + 24};
    struct Bar {
        const char* name;
        // y grows downwards. A bar's centre lies half its width inside the ring's outer edge: for
        // an answer 100 high and bars 6 wide the ring is 124 high, the top bar's centre is 59
        // above the answer's centre, and the bar spans 56 to 62, clear of the edge at 50.
        Vec2 centre, size;
    } bars[] = {{"RingTop", {c.x, c.y - (ring.y - w) / 2}, {ring.x, w}},
                {"RingBottom", {c.x, c.y + (ring.y - w) / 2}, {ring.x, w}},
                {"RingLeft", {c.x - (ring.x - w) / 2, c.y}, {w, ring.y}},
                {"RingRight", {c.x + (ring.x - w) / 2, c.y}, {w, ring.y}}};
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(shown(b.name));
        EXPECT_NEAR(at(b.name).x, b.centre.x, 0.01f);
        EXPECT_NEAR(at(b.name).y, b.centre.y, 0.01f);
        EXPECT_EQ(object(b.name).size(), b.size);
    }
    // Nothing of the ring lies over the answer itself.
    EXPECT_LE(at("RingTop").y + w / 2, c.y - s.y / 2);
    // Works out to a bar width of at most 12, the margin; wider bars would cover the answer.
    EXPECT_LE(at("RingLeft").x + w / 2, c.x - s.x / 2);
}

TEST_F(ExamPanels, TheKeyboardCarriesPiecesOntoTargetsAndTheyAreJudgedAsDrops) {
    open(1);
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    EXPECT_EQ(at("FocusRing").x, at("DdPieceA").x);
    key(engine::Key::enter);  // piece A up; the ring on the first free target, A's own
    EXPECT_EQ(at("FocusRing").x, at("DdPieceAFixed").x);
    key(engine::Key::enter);
    seconds(0.2f);
    EXPECT_EQ(at("DdPieceA").x, at("HolderA").x);
    EXPECT_EQ(score(), 5);
    // Left: pieces B and C, targets B and C. Tab goes on to C, and the arrow toward B back to it
    // (the pieces stand at places drawn for the question). B goes onto C's target: wrong.
    key(engine::Key::tab);
    EXPECT_EQ(at("FocusRing").x, at("DdPieceC").x);
    key(at("DdPieceB").x < at("DdPieceC").x ? engine::Key::left : engine::Key::right);
    EXPECT_EQ(at("FocusRing").x, at("DdPieceB").x);
    key(engine::Key::enter);
    // The targets stand at places drawn for the question: C's is reached by the arrow toward it.
    key(at("DdPieceCFixed").x > at("DdPieceBFixed").x ? engine::Key::right : engine::Key::left);
    EXPECT_EQ(at("FocusRing").x, at("DdPieceCFixed").x);
    key(engine::Key::enter);
    seconds(0.2f);
    EXPECT_EQ(at("DdPieceB").x, at("HolderC").x);
    EXPECT_TRUE(shown("DdPieceBCross"));
    EXPECT_EQ(score(), 5);
    EXPECT_EQ(DragAndDrop::dragAndDropCounter, 2);
}

// The arrows move the ring to the nearest piece or target that way on the screen, whatever the
// order the panel lists them in; where nothing lies that way the ring stays.
struct ArrowMove {
    engine::Key key;
    const char* ringOn;
};

TEST_F(ExamPanels, TheArrowsGoWhereTheyPointOnTheScreen) {
    open(1);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    // Pieces drawn onto the start places as B, C, A from the left; the ring starts on A.
    object("GapPieceA").setPosition({940, 510, 0});
    object("GapPieceB").setPosition({340, 510, 0});
    object("GapPieceC").setPosition({640, 510, 0});
    const ArrowMove alongTheRow[] = {{engine::Key::right, "GapPieceA"}, {engine::Key::left, "GapPieceC"},
                                     {engine::Key::left, "GapPieceB"},  {engine::Key::left, "GapPieceB"},
                                     {engine::Key::up, "GapPieceB"},    {engine::Key::right, "GapPieceC"}};
    frames(1);
    EXPECT_EQ(at("FocusRing").x, at("GapPieceA").x);
    for (const ArrowMove& m : alongTheRow) {
        key(m.key);
        EXPECT_EQ(at("FocusRing"), at(m.ringOn)) << "after the arrow toward " << m.ringOn;
    }
    seconds(0.5f);
    UIManagerLevelScene::instance->gapFillPanelVisibility(false);
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    // Targets: A's on the right, B's on the left with C's stacked under it. Piece A picked up,
    // the ring starts on A's target.
    object("HolderA").setPosition({640, 200, 0});
    object("HolderB").setPosition({340, 200, 0});
    object("HolderC").setPosition({340, 360, 0});
    key(engine::Key::enter);
    const ArrowMove overTheTargets[] = {{engine::Key::left, "DdPieceBFixed"},  {engine::Key::down, "DdPieceCFixed"},
                                        {engine::Key::down, "DdPieceCFixed"},  {engine::Key::up, "DdPieceBFixed"},
                                        {engine::Key::right, "DdPieceAFixed"}, {engine::Key::down, "DdPieceAFixed"}};
    for (const ArrowMove& m : overTheTargets) {
        key(m.key);
        EXPECT_EQ(at("FocusRing"), at(m.ringOn)) << "after the arrow toward " << m.ringOn;
    }
}

TEST_F(ExamPanels, ATapOnAPieceThenOnTheGapDropsItThere) {
    open(1);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    const Vec2 piece = at("GapPieceB");
    pointer(engine::InputEvent::Kind::pointerDown, piece);
    pointer(engine::InputEvent::Kind::pointerUp, piece);
    // The first tap only picks the piece up; nothing is judged until it reaches the gap.
    EXPECT_EQ(score(), 0);
    const Vec2 gap = at("Gap");
    // Tapped off centre on purpose: the piece must still land on the gap's own centre and not
    // under the finger.
    pointer(engine::InputEvent::Kind::pointerDown, {gap.x + 30, gap.y - 20});
    pointer(engine::InputEvent::Kind::pointerUp, {gap.x + 30, gap.y - 20});
    seconds(0.2f);
    EXPECT_EQ(at("GapPieceB").x, gap.x);
    EXPECT_EQ(at("GapPieceB").y, gap.y);
    EXPECT_EQ(score(), 5);
    EXPECT_TRUE(shown("GapPieceBTick"));
}

TEST_F(ExamPanels, TheBanksQuestionsJoinTheScenesWithTheRightPieceOnItsTarget) {
    engine::settings().setInt(SavedState::level, 5);
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(fixture("exam_panels.json")));
    for (auto& o : scene["objects"]) {
        if (o["name"] != "Exams") continue;
        for (auto& c : o["components"])
            if (c["type"] == "MultipleChoice" || c["type"] == "GapFill" || c["type"] == "ExamDragAndDrop")
                c["questionBanks"] = "questions";
    }
    const std::string path = dataDir + "/exam_banks.json";
    std::ofstream(path) << scene.dump();
    eng->loadScenePath(path);
    frames(2);
    // Level 5: one question of each kind in the scene, and the bank's 16 of each.
    EXPECT_EQ(MultipleChoice::instance->getQuestionCount(), 17);
    EXPECT_EQ(GapFill::instance->getQuestionCount(), 17);
    EXPECT_EQ(ExamDragAndDrop::instance->getQuestionCount(), 17);
    // The bank's right piece stands where the gap's target expects it: on piece B.
    int seen = 0;
    for (const GapFillElements& q : GapFill::instance->gapFillQuestionList) {
        if (q.question != "3 × 6 = ____") continue;
        ++seen;
        EXPECT_EQ(q.movementObject.at(1).source, "pictures/emoji/1f7e6.png");
    }
    for (const MultipleChoiceElements& q : MultipleChoice::instance->multipleChoiseExam) {
        if (q.question == "Hangisi bir gazdır?") {
            ++seen;
            EXPECT_EQ(q.ansverList.at(static_cast<std::size_t>(q.trueAnsverIndex)), "Su buharı");
            EXPECT_TRUE(q.isQuestionImage);
        }
        // A question written without a picture shows none.
        if (q.question.rfind("Can sabah", 0) == 0) {
            ++seen;
            EXPECT_FALSE(q.isQuestionImage);
        }
    }
    EXPECT_EQ(seen, 3) << "the bank's questions these look for";
}

// A pre-reader picks by the picture: an answer written as a picture alone shows it without a word,
// one written as both shows both, and a word alone no picture.
TEST_F(ExamPanels, PictureAnswersShowTheirPictureBesideOrInPlaceOfTheWord) {
    openWithBanks(2, banks({{"level2.json", R"({"level": 2, "multipleChoice": [{"id": "t-sut",
        "question": "Hangisi süt verir?", "answers": [{"picture": "🐄", "say": "inek"},
        {"text": "Kedi", "picture": "🐈"}, "Balık"], "right": 0}]})"}}));
    UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    frames(1);
    ASSERT_EQ(text("McQuestion"), "Hangisi süt verir?");
    struct Shown {
        int answer;
        const char* word;
        const char* picture;  // "" for none
    } shownAnswers[] = {{0, "", "🐄"}, {1, "Kedi", "🐈"}, {2, "Balık", ""}};
    for (const Shown& a : shownAnswers) {
        SCOPED_TRACE(a.answer);
        const std::string label = std::to_string(labelOf(a.answer));
        EXPECT_EQ(text("AnswerLabel" + label), a.word);
        const bool picture = *a.picture != 0;
        EXPECT_EQ(shown("AnswerPicture" + label), picture);
        if (picture) {
            EXPECT_EQ(object("AnswerPicture" + label).getComponent<engine::UiImage>()->sprite.source,
                      pictureSprite(a.picture));
        }
    }
    clickAnswer(labelOf(0));
    EXPECT_EQ(score(), 20);
}

// Level 5 banks beside the fixture's own level-5 question of each kind: a good question of each
// kind, and a slip. Level 6's bank is always good, so a slip never costs another bank.
const char* goodLevelSix =
    R"({"level": 6, "multipleChoice": [{"question": "6 x 6 = ?", "answers": ["36", "12", "66", "30"], "right": 0}]})";

struct SlipCase {
    const char* what;
    const char* bank;       // level5.json
    int choices, gapFills;  // the level's questions that play, the fixture's own one each included
    const char* line;       // in the one log line the slip makes
};

class BankSlips : public ExamPanels, public testing::WithParamInterface<SlipCase> {};

TEST_P(BankSlips, LeaveOutWhatTheyBreakWithOneLogLineAndTheRestPlays) {
    const SlipCase& c = GetParam();
    openWithBanks(5, banks({{"level5.json", c.bank}, {"level6.json", goodLevelSix}}));
    EXPECT_EQ(MultipleChoice::instance->getQuestionCount(), c.choices);
    EXPECT_EQ(GapFill::instance->getQuestionCount(), c.gapFills);
    EXPECT_EQ(linesWith(c.line), 1) << "three panels read the banks, the slip is told once; the log: "
                                    << testing::PrintToString(logs->lines());
    engine::settings().setInt(SavedState::level, 6);
    EXPECT_EQ(MultipleChoice::instance->getQuestionCount(), 1) << "another level's bank was lost";
    // The stations ask what is left.
    engine::settings().setInt(SavedState::level, 5);
    std::map<std::string, int> kinds;
    for (auto& station : ExamsHandler::instance->questionsTableList) ++kinds[station->name()];
    EXPECT_EQ(kinds["multipleChoice"], c.choices);
}

const SlipCase slips[] = {
    {"AWrongAnswerNumber",
     R"({"level": 5,
        "multipleChoice": [{"question": "9 + 9 = ?", "answers": ["18", "19", "17", "99"], "right": 0},
                           {"question": "Ağaçta 3 kuş, dalda 4 kuş; hepsi kaç kuş eder?",
                            "answers": ["7", "6", "8", "5"], "right": 7}],
        "gapFill": [{"question": "6 + 4 = ____", "pieces": ["🔟", "🟦", "🔺"], "right": 0}]})",
     2, 2, R"(/level5.json: multipleChoice 2 ("Ağaçta 3 kuş, dalda 4 kuş; hepsi kaç kuş…"), field "right": )"},
    {"NoBankAtAll", R"({"level": 5, "multipleChoice": [)", 1, 1, "/level5.json"},
};
INSTANTIATE_TEST_SUITE_P(Banks, BankSlips, testing::ValuesIn(slips),
                         [](const auto& info) { return std::string(info.param.what); });

// Level 3 has no question in the fixture, and its bank's only one is broken: the first station
// the player meets shows a notice with one go-on button instead of a question, and lets the
// player walk on; the next station asks nothing.
// The answers are dealt onto the buttons with the scene's seeded random: one seed, one order;
// other seeds, other orders, so the right answer's place tells nothing. Below level 5 no answer is
// dealt onto the hidden fourth button.
TEST_F(ExamPanels, TheAnswersAreDealtBySeedAndNeverOntoTheHiddenButton) {
    auto dealt = [&](int level, unsigned seed) {
        engine::seedRandom(seed);
        open(level);
        UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
        frames(1);
        return std::pair{text("McQuestion"), MultipleChoice::instance->shownOrder()};
    };
    std::set<std::vector<int>> orders;
    std::set<int> rightPlaces;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const auto [question, order] = dealt(5, seed);
        EXPECT_EQ(dealt(5, seed).second, order) << "seed " << seed;
        orders.insert(order);
        rightPlaces.insert(labelOf(1));
    }
    EXPECT_GT(orders.size(), 3u);
    EXPECT_EQ(rightPlaces.size(), 4u);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const std::vector<int> order = dealt(1, seed).second;
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 3), (std::set<int>{0, 1, 2}));
        EXPECT_EQ(order[3], 3);
    }
}

TEST_F(ExamPanels, AWrongGapPieceMakesWayForTheRightOneWithTheExplanation) {
    open(5);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    const Vec2 aStart = at("GapPieceA");
    drag("GapPieceA", at("Gap"));
    EXPECT_TRUE(shown("GapPieceACross"));
    EXPECT_EQ(text("GapFeedbackWord"), "Doğrusu bu");
    EXPECT_EQ(text("GapExplanation"), "8 ile 7, 15 eder.");
    seconds(1.0f);
    EXPECT_EQ(at("GapPieceB").x, at("Gap").x);
    EXPECT_EQ(at("GapPieceB").y, at("Gap").y);
    EXPECT_TRUE(shown("GapPieceBTick"));
    EXPECT_EQ(at("GapPieceA").x, aStart.x);
    EXPECT_EQ(at("GapPieceA").y, aStart.y);
    EXPECT_EQ(score(), 0) << "the piece shown pays nothing";
    seconds(2.1f);
    EXPECT_FALSE(shown("GapFillPanel"));
    EXPECT_EQ(text("GapFeedbackWord"), "");
    EXPECT_FALSE(shown("GapPieceBTick"));
}

TEST_F(ExamPanels, EachWronglyPlacedPieceGoesToItsOwnTargetAfterTheLastDrop) {
    open(5);
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    drag("DdPieceA", at("HolderB"));
    drag("DdPieceB", at("HolderA"));
    EXPECT_EQ(text("DdFeedbackWord"), "") << "said once the question is done";
    drag("DdPieceC", at("HolderC"));
    EXPECT_EQ(text("DdFeedbackWord"), "Doğrusu bu");
    EXPECT_EQ(text("DdExplanation"), "Toplamları 10 olanlar yan yana.");
    EXPECT_EQ(at("DdPieceA").x, at("HolderB").x) << "the crosses are seen where the pieces were put";
    seconds(1.0f);
    for (const char* piece : {"A", "B", "C"}) {
        EXPECT_EQ(at(std::string("DdPiece") + piece).x, at(std::string("Holder") + piece).x) << piece;
        EXPECT_EQ(at(std::string("DdPiece") + piece).y, at(std::string("Holder") + piece).y) << piece;
    }
    EXPECT_EQ(engine::settings().getString("missedQuestions5"), "t-dd-toplam");
}

// A question answered wrong comes back first in the next play of its level, whatever the seed
// deals; answered right, it leaves the device's list.
TEST_F(ExamPanels, AQuestionAnsweredWrongIsAskedFirstInTheNextPlay) {
    const std::map<std::string, std::pair<std::string, int>> asked{{"Elma ne renktir?", {"t-mc-elma", 0}},
                                                                   {"Muz ne renktir?", {"t-mc-muz", 1}}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::settings().setString("missedQuestions1", "");
        engine::seedRandom(seed);
        open(1);
        UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
        frames(1);
        const std::string missed = text("McQuestion");
        const auto& [id, right] = asked.at(missed);
        clickAnswer((labelOf(right) + 1) % 3);
        EXPECT_EQ(engine::settings().getString("missedQuestions1"), id);
        seconds(3.2f);
        engine::seedRandom(seed + 50);
        open(1);
        UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
        frames(1);
        EXPECT_EQ(text("McQuestion"), missed);
        clickAnswer(labelOf(right));
        EXPECT_EQ(engine::settings().getString("missedQuestions1"), "");
    }
}

TEST_F(ExamPanels, ALevelWithoutAQuestionShowsANoticeAtTheFirstStationMet) {
    openWithBanks(3, banks({{"level3.json", R"({"level": 3, "multipleChoice": [{"question": "2 + 2 = ?",
                                                 "answers": ["4", "5"], "right": 0}]})"}}));
    for (auto& station : ExamsHandler::instance->questionsTableList)
        EXPECT_NE(station->getComponent<ExamNotice>(), nullptr) << station->name();
    object("Player").setPosition(position("Station1"));
    frames(2);
    ASSERT_TRUE(shown("MultipleChoicePanel"));
    EXPECT_EQ(text("McQuestion"), MultipleChoice::instance->noticeText);
    EXPECT_EQ(text("AnswerLabel0"), MultipleChoice::instance->goOnText);
    for (const char* hidden : {"Answer1", "Answer2", "Answer3", "McPicture"}) EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(PlayerMovement::frozen());
    EXPECT_EQ(at("FocusRing").x, at("Answer0").x);
    clearSounds();
    key(engine::Key::enter);
    EXPECT_FALSE(shown("MultipleChoicePanel"));
    EXPECT_FALSE(PlayerMovement::frozen());
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(plays("success") + plays("failure"), 0);
    object("Player").setPosition(position("Station2"));
    frames(2);
    EXPECT_FALSE(shown("MultipleChoicePanel")) << "a second notice";
}

// Pieces and targets with words are answered by reading them: each shows its word on its plate,
// over a flat colour tile and under a real picture, and the word goes wherever its piece goes.
TEST_F(ExamPanels, DragAndDropWordsStandOnTheirPiecesAndTargetsAndTravelWithThem) {
    openWithCaptions(3, banks({{"level3.json", R"({"level": 3, "dragAndDrop": [{"id": "t-dd-yazi",
        "question": "Eşleştir.", "pieces": [{"text": "İnek", "picture": "🐄"}, {"text": "12 345", "picture": "🟦"},
        {"picture": "🐈", "say": "kedi"}], "targets": [{"text": "on iki bin", "picture": "🟥"},
        {"text": "süt", "picture": "🥛"}, {"text": "miyav", "picture": "🟩"}]}]})"}}));
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    frames(1);
    ASSERT_EQ(text("DdQuestion"), "Eşleştir.");
    expectCaption("DdPieceACaption", "İnek", true);
    expectCaption("DdPieceBCaption", "12 345", false);
    expectCaption("DdPieceCCaption", "", false);
    expectCaption("DdPieceAFixedCaption", "on iki bin", false);
    expectCaption("DdPieceBFixedCaption", "süt", true);
    expectCaption("DdPieceCFixedCaption", "miyav", false);
    // The keys' ring, on piece A from the opening, frames the word hanging below it rather than
    // crossing it out.
    ASSERT_EQ(at("FocusRing").x, at("DdPieceA").x);
    EXPECT_GT(at("FocusRing").y + object("FocusRing").size().y / 2,
              at("DdPieceACaption").y + object("DdPieceACaption").size().y / 2);
    // Held halfway, and dropped on the wrong target: the word is with the piece all along.
    const Vec2 hang = at("DdPieceACaption") - at("DdPieceA");
    const Vec2 halfway = (at("DdPieceA") + at("HolderB")) * 0.5f;
    drag("DdPieceA", halfway, false);
    EXPECT_EQ(at("DdPieceACaption"), halfway + hang);
    drag("DdPieceA", at("HolderB"));
    drag("DdPieceB", at("HolderA"));
    drag("DdPieceC", at("HolderC"));
    EXPECT_EQ(at("DdPieceACaption"), at("HolderB") + hang);
    seconds(1.0f);
    // The panel shows the right places: each word moved onto its own target with its piece.
    EXPECT_EQ(at("DdPieceACaption"), at("HolderA") + hang);
    EXPECT_EQ(at("DdPieceBCaption"), at("HolderB"));
    EXPECT_TRUE(shown("DdPieceBCaption"));
}

// The bank's right piece is dealt onto the piece the gap takes, and its word with it: a wrong
// piece makes way, and the right one shows its word in the gap.
TEST_F(ExamPanels, GapFillWordsGoWithTheirPiecesIntoTheGap) {
    openWithCaptions(3, banks({{"level3.json", R"({"level": 3, "gapFill": [{"id": "t-gf-yarim",
        "question": "Bir bütünün yarısı ____ yazılır.", "pieces": [{"text": "1/2", "picture": "🟨"},
        {"text": "çikolata", "picture": "🍫"}, {"text": "1/4", "picture": "🟩"}], "right": 0}]})"}}));
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    ASSERT_EQ(text("GapQuestion"), "Bir bütünün yarısı ____ yazılır.");
    expectCaption("GapPieceACaption", "çikolata", true);
    expectCaption("GapPieceBCaption", "1/2", false);
    expectCaption("GapPieceCCaption", "1/4", false);
    const Vec2 aStart = at("GapPieceACaption");
    drag("GapPieceA", at("Gap"));
    EXPECT_TRUE(shown("GapPieceACross"));
    seconds(1.0f);
    EXPECT_EQ(at("GapPieceBCaption").x, at("Gap").x);
    EXPECT_EQ(at("GapPieceBCaption").y, at("Gap").y);
    EXPECT_EQ(text("GapPieceBCaptionText"), "1/2");
    EXPECT_EQ(at("GapPieceACaption").x, aStart.x);
    EXPECT_EQ(at("GapPieceACaption").y, aStart.y);
}

// A scene's own question names no words: no plate is left standing from a bank's question.
TEST_F(ExamPanels, AScenesOwnQuestionShowsNoCaptions) {
    openWithCaptions(5, banks({{"level6.json", goodLevelSix}}));
    UIManagerLevelScene::instance->dragAndDropExamReset(true);
    UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    frames(1);
    for (const char* c : {"DdPieceACaption", "DdPieceBFixedCaption", "GapPieceBCaption"}) EXPECT_FALSE(shown(c)) << c;
}

TEST(ChoiceCaptions, StandOverFlatColourTilesAndUnderOtherPictures) {
    struct Case {
        const char* picture;
        bool over;
    } cases[] = {{"🟥", true},          {"🔵", true},         {"⬛️", true},  {"⚪", true},
                 {"colours/yesil", true}, {"🐄", false},        {"🍫", false},      {"4️⃣", false},
                 {"level/heart", false},  {"🟥🟥", false}, {"☀️", false}, {"colourful", false}};
    for (const Case& c : cases) EXPECT_EQ(captionGoesOver(c.picture), c.over) << c.picture;
}

}  // namespace
