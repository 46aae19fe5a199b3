// The real level scene, content/scenes/level.json, in-process: its star pictures are wired in the
// order the rating reads them, so each band shows its own number of stars, and a total at the
// base shows the "no star yet" picture.
#include <string>

#include "engine/io/settings_store.h"
#include "engine/ui/ui_image.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/score.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

class RealLevelScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::settings().setInt(SavedState::level, 1);
        engine::settings().setInt(SavedState::levelPointIndex, 1);
        eng->loadScene(SceneNumbers::levelScene);
        frames(2);
    }
    // The picture the next-level panel shows after the flight that stored `levelPointIndex`.
    std::string ratingAt(int levelPointIndex, int total) {
        engine::settings().setInt(SavedState::levelPointIndex, levelPointIndex);
        Score::instance->setScore(total - Score::instance->getScore());
        UIManagerLevelScene::instance->nextLevelPanelVisibility(true);
        const engine::UiImage& star = *object("StarRating").getComponent<engine::UiImage>();
        return star.enabled ? star.sprite.source : "hidden";
    }
};

TEST_F(RealLevelScene, EachBandShowsItsOwnNumberOfStarsAndTheBaseShowsNoStarYet) {
    struct Case {
        int levelPointIndex, total;
        const char* picture;
    } cases[] = {
        {2, 0, "ui/star_rating_0.png"},  {2, 1, "ui/star_rating_0.png"},  {2, 2, "ui/star_rating_1.png"},
        {2, 30, "ui/star_rating_1.png"}, {2, 31, "ui/star_rating_2.png"}, {2, 50, "ui/star_rating_2.png"},
        {2, 51, "ui/star_rating_3.png"}, {4, 40, "ui/star_rating_0.png"}, {4, 69, "ui/star_rating_1.png"},
        {4, 70, "ui/star_rating_2.png"}, {4, 90, "ui/star_rating_3.png"}, {8, 500, "ui/star_rating_3.png"},
        // After a three-star point, a total that earned nothing more is not shown three stars.
        {5, 60, "ui/star_rating_0.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratingAt(c.levelPointIndex, c.total), c.picture) << c.levelPointIndex << " " << c.total;
}

}  // namespace
