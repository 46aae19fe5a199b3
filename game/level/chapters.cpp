#include "game/level/chapters.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/level_events.h"
#include "game/level/chapter_save.h"
#include "game/level/level_lists.h"
#include "game/level/zone_checkpoint.h"
#include "game/player/player_flip.h"

namespace {
const bool registered = engine::registerComponent<Chapters>("Chapters", [](auto& t) {
    t.field("chapters", &Chapters::chapters, engine::ListLength{8}, everyEntrySet);
    t.field("startPoint", &Chapters::startPoint);
    t.method("selectZone", &Chapters::selectZone);
    t.method("prepareLevel", &Chapters::prepareLevel);
    t.method("continueZone", &Chapters::continueZone);
    t.method("continueAtLastPoint", &Chapters::continueAtLastPoint);
});
}  // namespace

void Chapters::awake() {
    LevelEvents::playerReady.addListener(*this, [this](engine::ObjectRef p) { setPlayer(p); });
}

void Chapters::setPlayer(engine::ObjectRef p) {
    player = p;
    firstZone();
}

void Chapters::start() {
    zonePending = true;
    firstZone();
}

void Chapters::firstZone() {
    if (!zonePending || !player) return;
    if (ChapterSave::instance && !ChapterSave::instance->levelDefaultsDone()) return;
    zonePending = false;
    // Inside another behaviour's first frame (the hand-over): a failure here is ours alone.
    engine::guarded(*this, "selectZone", [this] { selectZone(); });
}

// A scene without a start point (the playground) leaves the player where it was placed.
void Chapters::placePlayer() {
    if (startPoint) player->setPosition(startPoint->position());
}

void Chapters::selectZone() {
    placePlayer();
    const int point = ChapterSave::getLevelIndexPoint();
    engine::log(std::to_string(point));
    if (chapters.empty()) return;  // a scene that lays out no chapters
    // The stored point comes from the settings file, which may hold anything.
    if (point < 1 || point > static_cast<int>(chapters.size()))
        throw engine::LookupError("there is no chapter for level point " + std::to_string(point));
    chapters[static_cast<std::size_t>(point - 1)]->setActive(true);
}

void Chapters::prepareLevel() {
    for (auto& chapter : chapters)
        if (chapter) chapter->setActive(false);
    selectZone();
}

void Chapters::continueZone() { placePlayer(); }

void Chapters::continueAtLastPoint() {
    const auto spot = ZoneCheckpoint::instance ? ZoneCheckpoint::instance->standingPlace() : std::nullopt;
    if (!spot) return continueZone();
    player->setPosition(*spot);
    // A fall into a pit must not carry on from the station.
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->setVelocity({0, 0});
    if (PlayerFlip::instance) PlayerFlip::instance->flipPlayer(PlayerFlip::flipDirection::right, player);
}
