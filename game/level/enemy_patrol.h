#pragma once
// Walks its object back and forth: from where it stands out to `distance` units to the right (up,
// when `vertical`) and back, at `speed` units a second, for as long as it is active. Facing its
// way mirrors the object's own picture (never its scale, so a rider on a patrolling raft is not
// turned inside out); the pictures are drawn facing left, towards a player who walks right.
// Bees, crabs and snowballs patrol with it, and so do the rafts that carry the player.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class EnemyPatrol : public engine::Behaviour {
public:
    float distance = 3;  // units from the start to the turning point
    float speed = 1;     // units a second
    bool vertical = false;
    bool faceWay = true;  // mirror the picture while walking right

    // First frame: the start is where the object stands now.
    void start() override;
    // Every frame: the place the time since the first frame puts it at on its beat, worked out
    // afresh rather than stepped, so that no rounding ever walks it off its path.
    void update() override;

    // Where its beat starts, in the world: its place now until its first frame.
    engine::Vec3 beatStart() const;

private:
    engine::Vec3 home;
    double elapsed = 0;
    bool started = false;
};
