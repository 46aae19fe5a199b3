#include "game/online/score_board.h"

#include <nlohmann/json.hpp>

#include "engine/app/server_url.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/io/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<ScoreBoard>("ScoreBoard", [](auto& t) {
    t.field("scoreText", &ScoreBoard::scoreText);
    t.field("scoreBoardPanel", &ScoreBoard::scoreBoardPanel);
    t.field("retryButton", &ScoreBoard::retryButton);
    t.field("ownLineMark", &ScoreBoard::ownLineMark);
    t.method("getScores", &ScoreBoard::getScores);
    t.method("scoreBoardVisibility", &ScoreBoard::scoreBoardVisibility);
    t.method("tryAgain", &ScoreBoard::tryAgain);
});
constexpr int clickSound = 1;
const std::string loading = "Yükleniyor…";
const std::string unreachable = "Sunucuya ulaşılamadı";
// After the child's own line: seen without telling colours apart.
const std::string ownLineTag = "  ◀ sen";

// A member as text: a number as its decimal text; missing or null, none. What comes from the
// server is cleaned of control codes (a line feed in a name would break the board's lines).
std::string member(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) return {};
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return {};
    if (it->is_string()) return engine::utf8Printable(it->get<std::string>());
    // Lists and records are no text a board could show (and may nest deeper than is sane to print).
    if (it->is_structured()) return {};
    return it->dump();
}

// The first and last letters with seven asterisks between: whole letters, however many bytes.
std::string masked(const std::string& name) {
    std::string first(engine::utf8Prefix(name, 1));
    std::string allButLast = name;
    engine::utf8PopBack(allButLast);
    return first + "*******" + name.substr(allButLast.size());
}
}  // namespace

void ScoreBoard::awake() { url = engine::serverUrl() + "/getScore.php"; }

void ScoreBoard::getScores() {
    SoundManager::instance->playSound(clickSound, false);
    scoreText->text.clear();
    scoreBoardVisibility(true);
    scrollToTop();
    startRoutine(_getScore());
}

void ScoreBoard::tryAgain() {
    SoundManager::instance->playSound(clickSound, false);
    startRoutine(_getScore());
}

void ScoreBoard::scoreBoardVisibility(bool visibility) {
    SoundManager::instance->playSound(clickSound, false);
    scoreBoardPanel->setActive(visibility);
}

engine::Routine ScoreBoard::_getScore() {
    auto request = engine::http().get(url);
    webRequest = request;
    scoreText->text = loading;
    if (retryButton) retryButton->setActive(false);
    markLine(-1);
    const double asked = engine::gameTime();
    // Named, not a temporary of the co_await: GCC 12 destroys such a lambda's copy twice.
    auto answeredOrLate =
        waitUntil([request, asked] { return request->done() || engine::gameTime() - asked >= replyWait; });
    co_await answeredOrLate;
    // Opened again meanwhile: the newer fetch owns the board.
    if (webRequest != request) co_return;
    scoreText->text.clear();
    if (!request->done()) {
        engine::log("getScore: no reply within 10 seconds");
        showUnreachable();
        co_return;
    }
    // Nobody there (status 0), or a server or proxy failing: an empty board would look like a
    // board nobody is on yet.
    if (request->status() == 0 || request->status() >= 500) {
        engine::log("getScore: the web service could not be reached (" + std::to_string(request->status()) + ")");
        showUnreachable();
        co_return;
    }
    deserializeUserData(request->text());
}

void ScoreBoard::showUnreachable() {
    scoreText->text = unreachable;
    if (retryButton) retryButton->setActive(true);
}

void ScoreBoard::deserializeUserData(const std::string& data) {
    // Bytes that are no UTF-8 would fail the whole reply; the rest of the board is still good.
    nlohmann::json reply = nlohmann::json::parse(engine::utf8Printable(data), nullptr, false);
    userList.clear();
    if (!reply.is_array()) {
        engine::log("getScore: the reply is not a list of users");
        return;
    }
    for (const auto& record : reply) userList.push_back({member(record, "userName"), member(record, "score")});
    // Names are compared exactly, as the service compares them; nobody logged in marks nothing.
    const std::string self = engine::settings().getString(SavedState::userName);
    std::string lines;
    int own = -1;
    for (std::size_t i = 0; i < userList.size(); ++i) {
        const std::string& name = userList[i].getUserName();
        if (name.empty()) {
            engine::log("getScore: a user without a name; the board stops there");
            break;
        }
        const bool mine = own < 0 && !self.empty() && name == self;
        if (mine) own = static_cast<int>(i);
        lines += std::to_string(i + 1) + " . " + masked(name) + "  " + userList[i].getUserScore() +
                 (mine ? ownLineTag : "") + "\n";
    }
    scoreText->text = lines;
    markLine(own);
}

void ScoreBoard::markLine(int line) {
    if (!ownLineMark) return;
    // One line's height as this platform's font draws it; without a font there is no line to mark.
    engine::TextRasterizer* raster = engine::textRasterizer();
    engine::ImagePtr probe =
        raster ? raster->text("Ag", scoreText->fontSize, {0, 0, 0, 1}, 0, engine::TextAlign::left) : nullptr;
    if (line < 0 || !probe || probe->empty()) {
        ownLineMark->setActive(false);
        return;
    }
    // The text is drawn centred on its object, so its top is half its height above the centre,
    // wherever the scroll list has moved or stretched the object.
    const float lineHeight = static_cast<float>(probe->height);
    engine::Vec3 at = ownLineMark->localPosition();
    at.y = -scoreText->textSize().y / 2 + (static_cast<float>(line) + 0.5f) * lineHeight;
    ownLineMark->setLocalPosition(at);
    ownLineMark->setSize({ownLineMark->size().x, lineHeight});
    ownLineMark->setActive(true);
}

void ScoreBoard::scrollToTop() {
    for (engine::GameObject* o = scoreText->gameObject().parent(); o; o = o->parent())
        if (auto* view = o->getComponent<engine::ScrollView>()) return view->scrollTo(0);
}
