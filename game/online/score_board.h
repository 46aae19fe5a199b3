#pragma once
// The main menu's score board: the users and scores of the web service's /getScore.php, one
// masked line each, in a text label inside a scroll view on the score-board panel. The lines
// appear when the reply arrives, however long it takes within 10 s; meanwhile the board says it
// is loading. A service that is down, failing or silent for 10 s is said so on the board, with a
// button to try again. The logged-in child's own line carries an arrow and "sen", and a coloured
// band across it where the scene gives one.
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
    // Shown only while the board says the service could not be reached. May be null.
    engine::ObjectRef retryButton;
    // A band, a child of the board's text, moved onto the child's own line; hidden when the
    // board does not list the child. May be null.
    engine::ObjectRef ownLineMark;

    // The menu's score-board control: clears the board, opens it and fetches the list.
    void getScores();
    // A click, then the panel shown or hidden; closing it does not stop a fetch under way.
    void scoreBoardVisibility(bool visibility);
    // The board's "try again" button: a click, and the list fetched again.
    void tryAgain();

    // Created: the address is the web service's base address of this run.
    void awake() override;

    const std::vector<userInfo>& users() const { return userList; }

private:
    engine::Routine _getScore();
    void deserializeUserData(const std::string& data);
    void scrollToTop();
    void showUnreachable();
    // Puts the band on line `line` (from 0) of the board's text; -1 hides it.
    void markLine(int line);

    std::string url;
    std::vector<userInfo> userList;
    engine::HttpRequestPtr webRequest;
};
