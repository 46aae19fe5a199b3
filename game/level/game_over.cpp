/*
 * Keeps the heart count in step with its icons and runs the panel shown when a level closes.
 * Events subscribed in awake lead to reduceHearth and increaseHealth; losing the last heart opens
 * the panel, whose actions load another scene. The count is static and survives those loads, so
 * awake has to bring the icons and the count together again each time. Score, Chapters,
 * GravityGround and SoundManager are reached through their instances without a check, so the level
 * scene must contain them.
 */
#include "game/level/game_over.h"

#include <string>

#include "engine/app/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/statics.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/core/sound_manager.h"
#include "game/level/chapter_save.h"
#include "game/level/chapters.h"
#include "game/level/easy_game.h"
#include "game/level/hit_grace.h"
#include "game/level/level_lists.h"
#include "game/level/score.h"
#include "game/player/gravity_ground.h"

namespace {
const bool registered = engine::registerComponent<GameOver>("GameOver", [](auto& t) {
    t.field("hearth", &GameOver::hearth, engine::ListLength{3}, everyEntrySet);
    t.field("gameOverPanel", &GameOver::gameOverPanel);
    t.field("scoreText", &GameOver::scoreText);
    t.field("gameOveButtons", &GameOver::gameOveButtons, engine::ListLength{3}, everyEntrySet);
    t.field("easyGameOffer", &GameOver::easyGameOffer);
    t.method("reduceHearth", &GameOver::reduceHearth);
    t.method("increaseHealth", &GameOver::increaseHealth);
    t.method("closePanel", &GameOver::closePanel);
    t.method("restartLevel", &GameOver::restartLevel);
    t.method("switchOnEasyGame", &GameOver::switchOnEasyGame);
});
const engine::StaticReset reset{[] { GameOver::resetStatics(); }};

constexpr int successSound = 0;
constexpr int clickSound = 1;
constexpr int failureSound = 2;
}  // namespace

void GameOver::awake() {
    LevelEvents::playerReady.addListener(*this, [this](engine::ObjectRef p) { setPlayer(p); });
    LevelEvents::enemyTouched.addListener(*this, [this] { reduceHearth(); });
    LevelEvents::heartTouched.addListener(*this, [this] { increaseHealth(); });
    EasyGame::levelStarts();
    // A count of 0 left by a game over is refilled here, which is why restartLevel can load the
    // scene without touching it. A count of 1 or 2 carries over.
    if (healtCount <= 0) healtCount = startHearts;
    const int icons = static_cast<int>(hearth.size());
    if (icons > 0 && healtCount > icons) healtCount = icons;
    // Icon i shows while i is below the count: with 2 hearts and 3 icons, icons 0 and 1 show and
    // icon 2 is hidden.
    for (int i = 0; i < icons; ++i) showIcon(i, i < healtCount);
}

void GameOver::showIcon(int index, bool shown) {
    // The count may exceed the icons when the list is empty, so an index outside the list is
    // ignored here instead of by each caller.
    if (index < 0 || index >= static_cast<int>(hearth.size())) return;
    if (engine::GameObject* icon = hearth[static_cast<std::size_t>(index)].get()) icon->setActive(shown);
}

void GameOver::reduceHearth() {
    // Further hits after the last heart stop here, so the count stays at 0 and one game over is
    // counted once.
    if (healtCount == 0) return;
    // Uses the count before it drops: at 3 hearts this hides icon 2, the last one shown.
    showIcon(healtCount - 1, false);
    GravityGround::instance->fixGroundTransform();
    SoundManager::instance->playSound(failureSound, false);
    healtCount -= 1;
    if (healtCount == 0) {
        // Counted before the panel opens, because panelOpen asks EasyGame::offered() and this game
        // over has to be part of the answer.
        EasyGame::gameOverAt(engine::settings().getInt(SavedState::level), ChapterSave::getLevelIndexPoint());
        panelOpen(panelStatus::gameOver);
        Score::instance->updateScoreWebService();
    }
    // Ends a ride on a moving ground.
    if (engine::GameObject* maps = scene().find("Maps")) player->setParent(maps);
    if (!EasyGame::on()) return Chapters::instance->continueZone();
    Chapters::instance->continueAtLastPoint();
    if (healtCount > 0 && HitGrace::instance) HitGrace::instance->begin();
}

void GameOver::increaseHealth() {
    SoundManager::instance->playSound(successSound, false);
    if (healtCount >= static_cast<int>(hearth.size())) return;
    // The old count is the index of the first hidden icon: at 2 hearts icon 2 appears, then the
    // count becomes 3.
    showIcon(healtCount, true);
    healtCount += 1;
}

void GameOver::panelOpen(panelStatus status) {
    if (status == panelStatus::endLevel || status == panelStatus::gameOver) {
        const bool endLevel = status == panelStatus::endLevel;
        for (std::size_t i : {std::size_t{1}, std::size_t{2}})
            if (i < gameOveButtons.size() && gameOveButtons[i]) gameOveButtons[i]->setActive(endLevel);
        if (easyGameOffer) easyGameOffer->setActive(!endLevel && EasyGame::offered());
    }
    scoreText->text = "Puanın : " + std::to_string(Score::instance->getScore());
    gameOverPanel->setActive(true);
}

void GameOver::closePanel() {
    SoundManager::instance->playSound(clickSound, false);
    // The static count would otherwise follow the player through the menu into the next level.
    healtCount = startHearts;
    engine::loadScene(SceneNumbers::mainMenu);
}

void GameOver::restartLevel() { engine::loadScene(SceneNumbers::levelScene); }

void GameOver::switchOnEasyGame() {
    EasyGame::switchOn();
    restartLevel();
}
