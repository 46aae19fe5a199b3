#include "game/level/zone_checkpoint.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/box_collider2d.h"
#include "game/core/level_events.h"
#include "game/level/chapters.h"
#include "game/level/enemy_patrol.h"
#include "game/player/player_trigger.h"

namespace {
const bool registered = engine::registerComponent<ZoneCheckpoint>("ZoneCheckpoint", [](auto&) {});

// Room left between the player and an enemy's beat, for a child who starts off a moment late.
constexpr float beatMargin = 0.5f;
// Set down this little above the ground, so the physics never starts inside it.
constexpr float aboveGround = 0.02f;
// The stations a spot may be moved back from, at most, looking for one clear of the beats.
constexpr int placesTried = 8;

struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box worldBox(const engine::GameObject& o, const engine::BoxCollider2D& area, engine::Vec3 at) {
    const engine::Vec3 s = o.lossyScale();
    const float cx = at.x + area.offset.x * s.x, cy = at.y + area.offset.y * s.y;
    const float hw = area.boxSize().x * std::fabs(s.x) / 2, hh = area.boxSize().y * std::fabs(s.y) / 2;
    return {cx - hw, cx + hw, cy - hh, cy + hh};
}

const engine::BoxCollider2D* solidArea(const engine::GameObject& o) {
    for (auto* area : o.getComponents<engine::BoxCollider2D>())
        if (!area->isTrigger) return area;
    return nullptr;
}

bool isStation(const engine::GameObject& o) {
    const std::string& n = o.name();
    return n == TriggerObject::multipleChoice || n == TriggerObject::gapFill || n == TriggerObject::draganddrop;
}

template <class Visit>
void eachBelow(engine::GameObject& root, Visit&& visit) {
    for (engine::GameObject* child : root.children()) {
        if (!child->activeSelf()) continue;
        visit(*child);
        eachBelow(*child, visit);
    }
}

// What a zone holds that a spot must stand on or keep clear of.
struct ZoneLayout {
    std::vector<Box> grounds;  // the tops a player stands on; rafts and lifts move away, so not them
    std::vector<Box> beats;    // everywhere an enemy's area goes on its way

    explicit ZoneLayout(engine::GameObject& zone) {
        eachBelow(zone, [this](engine::GameObject& o) {
            if (o.tag() == "ground" && o.parent()) addGround(*o.parent());
            if (o.name() == TriggerObject::enemy) addBeat(o);
        });
    }
    void addGround(const engine::GameObject& o) {
        const engine::BoxCollider2D* area = solidArea(o);
        if (area && !area->attachedRigidbody()) grounds.push_back(worldBox(o, *area, o.position()));
    }
    void addBeat(const engine::GameObject& o) {
        auto* area = o.getComponent<engine::BoxCollider2D>();
        if (!area) return;
        const auto* patrol = o.getComponent<EnemyPatrol>();
        Box b = worldBox(o, *area, patrol ? patrol->beatStart() : o.position());
        if (patrol && patrol->enabled && patrol->speed > 0) (patrol->vertical ? b.top : b.right) += patrol->distance;
        beats.push_back(b);
    }
    // The highest ground top under x that lies no higher than y.
    const Box* groundUnder(float x, float y) const {
        const Box* best = nullptr;
        for (const Box& g : grounds)
            if (g.left <= x && x <= g.right && g.top <= y && (!best || g.top > best->top)) best = &g;
        return best;
    }
    const Box* beatIn(const Box& figure) const {
        for (const Box& b : beats)
            if (figure.overlaps(Box{b.left - beatMargin, b.right + beatMargin, b.bottom, b.top})) return &b;
        return nullptr;
    }
};
}  // namespace

void ZoneCheckpoint::awake() {
    LevelEvents::playerReady.addListener(*this, [this](engine::ObjectRef p) { player = p; });
}

engine::GameObject* ZoneCheckpoint::shownZone() const {
    if (!Chapters::instance) return nullptr;
    for (const engine::ObjectRef& chapter : Chapters::instance->chapters)
        if (chapter && chapter->activeSelf()) return chapter.get();
    return nullptr;
}

void ZoneCheckpoint::update() {
    engine::GameObject* now = shownZone();
    if (now != zone.get()) {
        zone = now;
        passed = nullptr;
    }
    if (!now || !player) return;
    const float x = player->position().x;
    engine::GameObject* last = passed.get();
    eachBelow(*now, [&](engine::GameObject& o) {
        const float at = o.position().x;
        if (isStation(o) && at <= x && (!last || at > last->position().x)) last = &o;
    });
    passed = last;
}

std::optional<engine::Vec3> ZoneCheckpoint::standingPlace() const {
    engine::GameObject* zoneNow = shownZone();
    if (!passed || !player || !zoneNow || zoneNow != zone.get()) return std::nullopt;
    const engine::BoxCollider2D* body = solidArea(*player);
    if (!body) return std::nullopt;
    // The figure's box with the player standing at the origin.
    const Box figure = worldBox(*player, *body, {});
    const ZoneLayout layout(*zoneNow);
    const engine::Vec3 station = passed->position();
    const Box* ground = layout.groundUnder(station.x, station.y);
    if (!ground) return std::nullopt;
    const float y = ground->top - figure.bottom + aboveGround;
    float x = station.x;
    for (int i = 0; i < placesTried; ++i) {
        const Box there{x + figure.left, x + figure.right, y + figure.bottom, y + figure.top};
        if (there.left < ground->left || there.right > ground->right) return std::nullopt;
        const Box* beat = layout.beatIn(there);
        if (!beat) return engine::Vec3{x, y, player->position().z};
        x = beat->left - beatMargin - figure.right - 0.01f;
    }
    return std::nullopt;
}
