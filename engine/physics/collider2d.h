#pragma once
// A collision area attached to a scene object. World objects' areas live in the physics world
// (Box2D); areas on UI objects are tested against each other in screen pixels once a frame.
// Solid areas collide, trigger areas (`isTrigger`) only report enter / stay / exit to the
// behaviours of both sides.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Designer-set. Changes made by code are picked up before the next physics step.
    Vec2 offset;  // centre, in the object's own space (UI: pixels, not scaled)
    bool isTrigger = false;
    bool enabled = true;  // a switched-off area has no contacts; switching off ends them

    void setEnabled(bool on) { enabled = on; }

    // The area as a box in the object's own space, before the object's scale.
    virtual Vec2 boxSize() const = 0;

    // The body this area moves with: the nearest Rigidbody2D on this object or a parent, or null
    // when the area stands still on its own.
    Rigidbody2D* attachedRigidbody() const;

    void onAttached() override;
    void onDetached() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t order_ = 0;  // registration order: contacts of one step are handed out by it
    std::size_t slot_ = 0;     // place in the world's list, so leaving it takes no search
};

}  // namespace engine
