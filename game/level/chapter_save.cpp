#include "game/level/chapter_save.h"

#include <string>

#include "engine/app/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/core/stored_level.h"
#include "game/level/chapters.h"
#include "game/level/easy_game.h"
#include "game/level/game_over.h"
#include "game/level/score.h"
#include "game/level/ui_manager_level_scene.h"
#include "game/online/finished_levels.h"

namespace {
const bool registered = engine::registerComponent<ChapterSave>("ChapterSave", [](auto& t) {
    t.field("PlayerMovement", &ChapterSave::PlayerMovement);
    t.field("levelText", &ChapterSave::levelText);
    t.method("prepareNextLevel", &ChapterSave::prepareNextLevel);
    t.method("nextChapter", &ChapterSave::nextChapter);
});

constexpr int lastLevelPoint = 8;
constexpr float playGravity = 5.5f;
constexpr float liftOff = 0.1f;
constexpr float flightSeconds = 4;
constexpr float panelAfter = 3;
constexpr float hopSeconds = 0.3f;
// The balloon's child where the player stands in the basket.
constexpr const char* basketSeat = "PlayerSeat";
}  // namespace

int ChapterSave::getLevelIndexPoint() { return SavedState::storedLevelPoint(); }

void ChapterSave::awake() {
    LevelEvents::playerReady.addListener(*this, [this](engine::ObjectRef p) { setPlayer(p); });
    LevelEvents::balloonTouched.addListener(*this, [this](engine::GameObject& balloon) { setLevelPoint(balloon); });
}

void ChapterSave::start() {
    const StoredLevel stored = readStoredLevel();
    defaultsDone = true;
    if (levelText) levelText->text = std::to_string(stored.level) + ". Seviye";
    if (Chapters::instance) Chapters::instance->levelDefaultsStored();
}

void ChapterSave::setLevelPoint(engine::GameObject& balloon) {
    // The score label stays in sight all the way: the flight and the rating are where a child
    // looks at what the chapter earned.
    if (isColliding) return;
    isColliding = true;
    // Let go at the end of this frame whatever the steps below do.
    startRoutine(_reset());
    EasyGame::levelPointPassed();
    const int p = getLevelIndexPoint();
    if (p + 1 == lastLevelPoint + 1) {
        engine::log("Game End");
        Score::instance->updateScoreWebService();
        engine::settings().setInt(SavedState::bufferPuan, Score::instance->getScore());
        FinishedLevels::record(engine::settings().getInt(SavedState::level), Score::instance->getScore());
        GameOver::instance->panelOpen(GameOver::panelStatus::endLevel);
        UIManagerLevelScene::instance->offerCertificate();
    } else {
        engine::settings().setInt(SavedState::levelPointIndex, p + 1);
        startRoutine(nextLevel(&balloon));
    }
}

engine::Routine ChapterSave::_reset() {
    co_await waitEndOfFrame();
    isColliding = false;
}

engine::Routine ChapterSave::nextLevel(engine::ObjectRef balloon) {
    co_await wait(liftOff);
    if (!balloon) co_return;
    player->setParent(balloon.get());
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) {
        body->gravityScale = 0;
        // A run-up carried into the flight would walk the player off the balloon.
        body->setVelocity({0, 0});
    }
    // Nor may a wall or a ledge on the way hold the player back while the basket rises on: the
    // go-on gives the player its collision area back.
    if (auto* area = player->getComponent<engine::BoxCollider2D>()) area->enabled = false;
    PlayerMovement->setActive(false);
    boardBasket(*balloon);
    const engine::Vec3 at = balloon->localPosition();
    engine::tweenLocalMove(*balloon, {at.x + 10, at.y + 10, at.z}, flightSeconds);
    co_await wait(panelAfter);
    UIManagerLevelScene::instance->nextLevelPanelVisibility(true);
}

void ChapterSave::boardBasket(engine::GameObject& balloon) {
    // The balloon is touched from the side or from above: the player hops into the basket,
    // where its front hides the legs.
    for (engine::GameObject* child : balloon.children())
        if (child->name() == basketSeat) {
            engine::tweenLocalMove(*player, child->localPosition(), hopSeconds);
            return;
        }
}

void ChapterSave::prepareNextLevel() {
    Score::instance->updateScoreWebService();
    PlayerMovement->setActive(true);
    UIManagerLevelScene::instance->nextLevelPanelVisibility(false);
    Chapters::instance->prepareLevel();
    if (auto* area = player->getComponent<engine::BoxCollider2D>()) area->enabled = true;
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->gravityScale = playGravity;
    if (engine::GameObject* maps = scene().find("Maps")) player->setParent(maps);
}

void ChapterSave::nextChapter() {
    engine::SettingsStore& store = engine::settings();
    store.setInt(SavedState::level, store.getInt(SavedState::level) + 1);
    store.setInt(SavedState::levelPointIndex, 1);
    engine::loadScene(SceneNumbers::levelScene);
}
