#pragma once
// Private to engine/physics: the Box2D world behind PhysicsWorld. Nothing outside this folder
// includes it, so game code never sees a Box2D type.
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace engine::detail {

class Box2dBodies {
public:
    Box2dBodies();
    Box2dBodies(const Box2dBodies&) = delete;
    Box2dBodies& operator=(const Box2dBodies&) = delete;

    // Brings Box2D in line with the components before a step: bodies made or removed as objects
    // come and go, teleported where game code moved them (velocity kept), fixtures rebuilt where
    // an area's size, offset, trigger flag, switch, owner or place on its body changed. Both lists
    // are in registration order, which keeps Box2D's own order, and so every run, the same.
    void sync(const std::vector<Rigidbody2D*>& bodies, const std::vector<Collider2D*>& colliders);
    void step(float dt);
    // Poses of dynamic and kinematic bodies back to their objects; velocities to the components.
    void writeBack(const std::vector<Rigidbody2D*>& bodies);
    // Pairs of areas that overlap, at least one a trigger.
    std::vector<std::pair<Collider2D*, Collider2D*>> touchingTriggerPairs();

    void remove(Rigidbody2D& body);
    void remove(Collider2D& collider);

private:
    // The pose Box2D last got from, or gave to, the object: any other pose was set by game code.
    struct Pose {
        b2Vec2 position{0, 0};
        float angle = 0;
        friend bool operator==(const Pose& l, const Pose& r) {
            return l.position.x == r.position.x && l.position.y == r.position.y && l.angle == r.angle;
        }
    };
    struct BodyEntry {
        b2Body* body = nullptr;
        Pose synced;     // as read from the object
        Pose simulated;  // as Box2D had it after the last step or teleport
        BodyType type = BodyType::dynamic;
        bool fixedRotation = false;
        float mass = 0;
        bool massDirty = false;
        std::uint64_t seen = 0;  // the transform count when the pose was last read
    };
    // A box as built into a fixture, in its body's frame.
    struct Box {
        b2Vec2 centre{0, 0};
        b2Vec2 half{0, 0};
        float angle = 0;
        bool sensor = false;
        friend bool operator==(const Box& l, const Box& r) {
            return l.centre.x == r.centre.x && l.centre.y == r.centre.y && l.half.x == r.half.x &&
                   l.half.y == r.half.y && l.angle == r.angle && l.sensor == r.sensor;
        }
    };
    struct FixtureEntry {
        b2Fixture* fixture = nullptr;
        b2Body* builtOn = nullptr;
        Box box;
        b2Body* ownBody = nullptr;  // the static body of an area that moves with no Rigidbody2D
        Pose ownSynced;
        // What the box was built from besides the transforms, and the transform count then.
        Vec2 offset;
        Vec2 size;
        std::uint64_t seen = 0;
        // The nearest body above the area, as found when bodies or parents last changed.
        Rigidbody2D* owner = nullptr;
        std::uint64_t ownerBodies = 0;
        std::uint64_t ownerParents = 0;
    };

    void syncBody(Rigidbody2D& rb, BodyEntry& e);
    void syncCollider(Collider2D& c, FixtureEntry& f);
    // The nearest Rigidbody2D that has a body, or null: the area then stands on its own.
    Rigidbody2D* ownerOf(const Collider2D& c);
    void destroyBody(BodyEntry& e);
    void dropFixture(FixtureEntry& f);
    void dropOwnBody(FixtureEntry& f);
    void applyMass(Rigidbody2D& rb, BodyEntry& e);

    b2World world_;
    // Counts bodies made and destroyed: an area's owner found before is good until it changes.
    std::uint64_t bodiesChanged_ = 1;
    std::unordered_map<const Rigidbody2D*, BodyEntry> bodies_;
    std::unordered_map<const Collider2D*, FixtureEntry> fixtures_;
};

}  // namespace engine::detail
