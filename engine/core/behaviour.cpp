/*
 * Hands a behaviour's routines to its scene and keeps the makers of the lasting ones.
 */
#include "engine/core/behaviour.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

bool Behaviour::isActiveAndEnabled() const {
    return enabled && !gameObject().isDestroyed() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }

void Behaviour::startLastingRoutine(std::function<Routine()> make) {
    // Stored before the first run, so a stopAllRoutines() during that run forgets it too.
    lasting_.push_back(make);
    startRoutine(make());
}

void Behaviour::stopAllRoutines() {
    lasting_.clear();
    scene().stopRoutines(*this);
}

}  // namespace engine
