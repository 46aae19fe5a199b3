#pragma once
// What the player, the scenery, the exams and the settings panel tell the level scene's own
// behaviours, and the little they ask of them. The level sits above all of those and includes
// them; they include only this. The level's behaviours listen from their creation (awake), so a
// listener goes with its scene, and a scene that lacks one (a test's, the menu) has nobody to
// tell: the call does nothing.
#include "engine/core/event.h"
#include "engine/core/ref.h"

class PanelStatusEvent;

// The three exam panels, as the player's contacts open them and the exams close them.
enum class ExamPanel { multipleChoice, gapFill, dragAndDrop };

// The level scene's exam panels, for the keyboard controls that follow whichever one is up.
struct ExamPanelObjects {
    engine::ObjectRef multipleChoice;
    engine::ObjectRef gapFill;
    engine::ObjectRef dragAndDrop;
};

struct LevelEvents {
    // The movement's first frame: the player's object, for the level flow.
    static inline engine::Event<engine::ObjectRef> playerReady{"playerReady"};
    // The player took a step: the speech cloud's hint has done its work.
    static inline engine::Event<> playerWalked{"playerWalked"};
    // The player went into (true) or out of (false) a stair area: the climb button follows.
    static inline engine::Event<bool> stairArea{"stairArea"};
    // An enemy was touched (it costs a heart); a heart was picked up.
    static inline engine::Event<> enemyTouched{"enemyTouched"};
    static inline engine::Event<> heartTouched{"heartTouched"};
    // The balloon at the end of a level point was touched; its trigger area is already off.
    static inline engine::Event<engine::GameObject&> balloonTouched{"balloonTouched"};
    // An exam panel is to open (its exam object was touched) or close (its exam is over).
    static inline engine::Event<ExamPanel, bool> examPanel{"examPanel"};
    // Points a right answer earned.
    static inline engine::Event<int> pointsEarned{"pointsEarned"};
    // The settings panel changed the on-screen controls' choice or size.
    static inline engine::Event<> touchControlsChanged{"touchControlsChanged"};

    // Questions, answered by the listener filling in what it has; unanswered they stay empty.
    static inline engine::Event<ExamPanelObjects&> findExamPanels{"findExamPanels"};
    // The level's panel status event, once its hub has made it.
    static inline engine::Event<PanelStatusEvent*&> findPanelStatus{"findPanelStatus"};
    // Whether an enemy touched now does no harm: true while the player still blinks from a hit.
    static inline engine::Event<bool&> findEnemyHarmless{"findEnemyHarmless"};
    // The player's object, as the animation was handed it.
    static inline engine::Event<engine::GameObject*&> findPlayer{"findPlayer"};
};
