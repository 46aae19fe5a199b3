#pragma once
// The main menu's score board: the users and scores of the web service's /getScore.php, one
// masked line each, in a text label inside a scroll view on the score-board panel. The lines
// appear when the reply arrives, however long it takes within 10 s; meanwhile the board says it
// is loading.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/io/http_client.h"

namespace engine {
class UiText;
}  // namespace engine

class ScoreBoard : public engine::Instance<ScoreBoard> {
public:
    // One user of the reply, both fields as the server sent them, as text.
    struct userInfo {
        std::string userName;
        std::string score;
        const std::string& getUserName() const { return userName; }
        const std::string& getUserScore() const { return score; }
    };

    static constexpr float replyWait = 10.0f;

    engine::Ref<engine::UiText> scoreText;
    engine::ObjectRef scoreBoardPanel;

    // The menu's score-board control: clears the board, opens it and fetches the list.
    void getScores();
    // A click, then the panel shown or hidden; closing it does not stop a fetch under way.
    void scoreBoardVisibility(bool visibility);

    // Created: the address is the web service's base address of this run.
    void awake() override;

    const std::vector<userInfo>& users() const { return userList; }

private:
    engine::Routine _getScore();
    void deserializeUserData(const std::string& data);
    void scrollToTop();

    std::string url;
    std::vector<userInfo> userList;
    engine::HttpRequestPtr webRequest;
};
