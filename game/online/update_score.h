#pragma once
// Sends a new best score to the web service's /updateScore.php, naming the user by the stored
// "userName" and proving the login with the stored "scoreToken" (a third field, kept out of the
// trace like a password). A best that the service has not answered with HTTP 200 stays owed
// ("scoreUploadOwed") and goes out again at the next level-scene start and the next upload
// occasion, so a server that was down or failing never costs a child's best for good.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/instance.h"
#include "engine/io/http_client.h"

class UpdateScore : public engine::Instance<UpdateScore> {
public:
    // Starts the upload and returns at once; two calls send two requests.
    void setScore(int score);
    // Sends the stored best again if it is owed and not already on its way.
    void sendOwed();

    // Created: the address is the web service's base address of this run.
    void awake() override;
    // First frame of the level scene: an upload owed from before goes out.
    void start() override;
    // The page hidden or closed: an owed upload goes out, for it may be the last chance.
    void onApplicationHidden() override { sendOwed(); }
    // The page hidden pauses the level: the answer to that last upload must still settle the debt.
    bool runsWhilePaused() const override { return true; }

private:
    engine::Routine _setScore(int score);

    bool sending(int score);

    std::string url;
    // Uploads sent from here, by score; kept by their requests rather than by the routines, which
    // end early when this object is switched off.
    std::vector<std::pair<int, engine::HttpRequestPtr>> sent;
};
