#pragma once
// The player's running point total in the level scene: shown in a label that pulses when points
// arrive, carried from one level-scene load to the next through "bufferPuan", and the device's
// best kept under "score" and sent to the web service whenever it rises.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}  // namespace engine

class Score : public engine::Instance<Score> {
public:
    engine::Ref<engine::UiText> score;  // shows "Puan : " and the total once points arrive

    // Adds the points at once (inside this call) and pulses the label.
    void setScore(int puanRate);
    int getScore() const { return totalScore; }
    // Stores and uploads the total when it beats the stored best; otherwise stores nothing, and
    // only sends again a best the web service has not yet taken.
    void updateScoreWebService();

    // On creation: it hears of the points the exams' answers earn.
    void awake() override;
    // First frame: the total starts from the carried-over points, which are then used up. The
    // label keeps its designer text until the first points of this scene.
    void start() override;
    // The last chance to keep and send a new best.
    void onApplicationQuit() override;

private:
    engine::Routine textAnimation(int puanRate);

    int totalScore = 0;
};
