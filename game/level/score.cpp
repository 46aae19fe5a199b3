#include "game/level/score.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/tween.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/core/saved_state.h"
#include "game/online/update_score.h"

namespace {
const bool registered = engine::registerComponent<Score>("Score", [](auto& t) {
    t.field("score", &Score::score);
    t.method("setScore", &Score::setScore);
    t.method("updateScoreWebService", &Score::updateScoreWebService);
});

constexpr float pulseSeconds = 0.3f;

// The carried-over points come from the settings file, which a child's device may hold anything
// in: the total stops at the ends of its range rather than wrapping round.
int addPoints(int total, int points) {
    const std::int64_t sum = std::int64_t{total} + points;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void Score::awake() {
    LevelEvents::pointsEarned.addListener(*this, [this](int points) { setScore(points); });
}

void Score::start() {
    totalScore = engine::settings().getInt(SavedState::bufferPuan);
    engine::settings().setInt(SavedState::bufferPuan, 0);
}

void Score::onApplicationQuit() { updateScoreWebService(); }

void Score::setScore(int puanRate) {
    startRoutine(textAnimation(puanRate));
    engine::log(std::to_string(totalScore));
}

engine::Routine Score::textAnimation(int puanRate) {
    // The points count even when the label cannot show them.
    totalScore = addPoints(totalScore, puanRate);
    score->text = "Puan : " + std::to_string(totalScore);
    // The label lives on an object of its own, which may be gone when the pause ends.
    engine::ObjectRef label = &score->gameObject();
    engine::tweenScale(*label, {1.5f, 1.5f, 1.5f}, pulseSeconds);
    co_await wait(pulseSeconds);
    if (!label) co_return;
    engine::tweenScale(*label, {1, 1, 1}, pulseSeconds);
    co_await wait(pulseSeconds);
}

void Score::updateScoreWebService() {
    engine::SettingsStore& store = engine::settings();
    const std::string userName = store.getString(SavedState::userName);
    engine::log("SCORE : " + std::to_string(store.getInt(SavedState::score)) + "   " + userName);
    // Without an uploader in the scene the best stays owed, for the next scene that has one; the
    // caller's own steps (the carry-over) must not be cut short by its absence.
    UpdateScore* upload = UpdateScore::instance.get();
    if (store.getInt(SavedState::score) >= totalScore) {
        if (upload) upload->sendOwed();
        return;
    }
    // Owed first: a best stored but never marked would be the lost upload all over again.
    store.setInt(SavedState::scoreUploadOwed, 1);
    store.setInt(SavedState::score, totalScore);
    if (upload) upload->setScore(totalScore);
    engine::log("PUAN : " + std::to_string(totalScore) + "    " + userName);
}
