#include "game/online/update_score.h"

#include "engine/app/server_url.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"

namespace {
const bool registered = engine::registerComponent<UpdateScore>(
    "UpdateScore", [](auto& t) { t.method("setScore", &UpdateScore::setScore); });
constexpr int httpOk = 200;
}  // namespace

void UpdateScore::awake() { url = engine::serverUrl() + "/updateScore.php"; }

void UpdateScore::start() { sendOwed(); }

void UpdateScore::setScore(int score) { startRoutine(_setScore(score)); }

void UpdateScore::sendOwed() {
    if (engine::settings().getInt(SavedState::scoreUploadOwed) == 0) return;
    const int best = engine::settings().getInt(SavedState::score);
    // The start's attempt may still be under way at the first go-on or the quit.
    if (sending(best)) return;
    setScore(best);
}

bool UpdateScore::sending(int score) {
    std::erase_if(sent, [](const auto& s) { return s.second->done(); });
    for (const auto& [sentScore, request] : sent)
        if (sentScore == score) return true;
    return false;
}

engine::Routine UpdateScore::_setScore(int score) {
    const std::string userName = engine::settings().getString(SavedState::userName);
    engine::log("SCORE : " + std::to_string(score) + "user name : " + userName);
    auto request = engine::http().post(url,
                                       {{"userName", userName},
                                        {"userScore", std::to_string(score)},
                                        {"token", engine::settings().getString(SavedState::scoreToken)}},
                                       {"token"});
    sent.emplace_back(score, request);
    co_await engine::waitHttp(request);
    // Only the answer to the best now stored settles the debt: an older, lower upload that comes
    // back late says nothing about the newer one still on its way.
    engine::SettingsStore& store = engine::settings();
    if (request->status() == httpOk && score == store.getInt(SavedState::score) &&
        store.getInt(SavedState::scoreUploadOwed) != 0)
        store.setInt(SavedState::scoreUploadOwed, 0);
}
