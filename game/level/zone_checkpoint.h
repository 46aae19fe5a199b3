#pragma once
// The last exam station the player passed in the zone laid out now, and a safe place to stand at
// it: where the easy game puts the player back after a lost heart, instead of the zone start. A
// station counts as passed once the player has come as far right as the station stands; a new
// zone starts with none.
#include <optional>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class ZoneCheckpoint : public engine::Instance<ZoneCheckpoint> {
public:
    // The spot at the last station passed: on the ground under the station, the player's figure
    // clear of every enemy's beat (moved back, the way the player came, when one reaches over
    // the station). None when no station is passed yet, or none of it is safe: the zone start
    // is then the place.
    std::optional<engine::Vec3> standingPlace() const;
    // The station behind standingPlace, null for none.
    engine::GameObject* lastStation() const { return passed.get(); }

    // On creation: it hears of the player's hand-over.
    void awake() override;
    // Every frame: the stations the player has reached in the zone on show.
    void update() override;

private:
    engine::GameObject* shownZone() const;

    engine::ObjectRef player;
    engine::ObjectRef zone;
    engine::ObjectRef passed;
};
