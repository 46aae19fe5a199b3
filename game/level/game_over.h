#pragma once
// The player's hearts and the panel that closes a level: the game-over panel when the last heart
// is lost, the level-end panel after the last level point. Losing a heart puts the moving grounds
// back and the player at the start of the zone; the count outlives scene loads.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}  // namespace engine

class GameOver : public engine::Instance<GameOver> {
public:
    enum class panelStatus { gameOver = 0, endLevel = 1 };

    std::vector<engine::ObjectRef> hearth;  // icon i shows while i < the heart count
    engine::ObjectRef gameOverPanel;
    engine::Ref<engine::UiText> scoreText;
    // Entries 1 and 2 show only at a level end; entry 0 is the designer's alone.
    std::vector<engine::ObjectRef> gameOveButtons;
    // "Kolay oyunu aç": shown on the game-over panel after the second game over in a row at one
    // level point while the easy game is off; optional.
    engine::ObjectRef easyGameOffer;

    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p) { player = p; }

    // An enemy: one heart less, the grounds and the player back at the zone start (with the easy
    // game on: at the last station passed, and enemies harmless for a moment); at the last heart
    // the game-over panel opens, the best score is kept and the game over is counted. Nothing at
    // 0 hearts.
    void reduceHearth();
    // A heart picked up: one more, up to the number of icons.
    void increaseHealth();
    void panelOpen(panelStatus status);
    // Back to the main menu with the hearts full.
    void closePanel();
    // The level scene again.
    void restartLevel();
    // The offer taken: the easy game on, then the level scene again as restartLevel.
    void switchOnEasyGame();

    static int getHealtCount() { return healtCount; }
    // Program-start value of the count, for tests.
    static void resetStatics() { healtCount = startHearts; }

    // On creation: a level never starts without hearts (a game over is behind it), and the icons
    // shown are those of the count, whatever the scene's design shows. From then on it hears of
    // the player's hand-over, enemies and hearts.
    void awake() override;

private:
    static constexpr int startHearts = 3;
    void showIcon(int index, bool shown);

    static inline int healtCount = startHearts;
    engine::ObjectRef player;
};
