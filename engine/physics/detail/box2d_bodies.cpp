#include "engine/physics/detail/box2d_bodies.h"

#include <cmath>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"

namespace engine::detail {

namespace {

constexpr float gravity = -9.81f;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
constexpr float radToDeg = 57.29577951308232f;
// Box2D divides by a box's area: a box thinner than this (size or scale 0) gets no fixture.
constexpr float minHalfExtent = 1e-3f;

float zAngle(const Quat& q) {
    Vec3 x = q.rotate({1, 0, 0});
    return std::atan2(x.y, x.x);
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::kinematic:
            return b2_kinematicBody;
        case BodyType::staticBody:
            return b2_staticBody;
        case BodyType::dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool simulated(const GameObject& o) { return o.layer() == Layer::world && !o.isDestroyed() && o.activeInHierarchy(); }

}  // namespace

Box2dBodies::Box2dBodies() : world_(b2Vec2(0, gravity)) {
    // A resting body must still notice being teleported, re-shaped or given a new gravity scale;
    // a game scene has few enough bodies to keep them all awake.
    world_.SetAllowSleeping(false);
}

void Box2dBodies::sync(const std::vector<Rigidbody2D*>& bodies, const std::vector<Collider2D*>& colliders) {
    for (Rigidbody2D* rb : bodies) syncBody(*rb, bodies_[rb]);
    for (Collider2D* c : colliders) syncCollider(*c, fixtures_[c]);
    for (Rigidbody2D* rb : bodies) {
        BodyEntry& e = bodies_[rb];
        if (e.body && e.massDirty) applyMass(*rb, e);
    }
}

void Box2dBodies::syncBody(Rigidbody2D& rb, BodyEntry& e) {
    GameObject& o = rb.gameObject();
    if (!simulated(o)) {
        if (e.body) destroyBody(e);
        rb.pendingForce_ = {};  // a force acts over the next step of its body only
        return;
    }
    // Reading the pose walks the object's parents; an object nothing moved keeps its last one.
    const bool moved = !e.body || o.transformChangedSince(e.seen);
    e.seen = GameObject::transformStamp();
    Pose now = e.synced;
    if (moved) {
        Vec3 p = o.position();
        now = {{p.x, p.y}, zAngle(o.rotation())};
    }
    if (!e.body) {
        b2BodyDef def;
        def.type = toB2(rb.bodyType);
        def.position = now.position;
        def.angle = now.angle;
        def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
        def.fixedRotation = rb.fixedRotation;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
        e.body = world_.CreateBody(&def);
        ++bodiesChanged_;
        e.type = rb.bodyType;
        e.fixedRotation = rb.fixedRotation;
        e.synced = e.simulated = now;
        e.massDirty = true;
    } else {
        if (rb.bodyType != e.type) {
            e.body->SetType(toB2(rb.bodyType));
            e.type = rb.bodyType;
            e.massDirty = true;
        }
        if (rb.fixedRotation != e.fixedRotation) {
            e.body->SetFixedRotation(rb.fixedRotation);
            e.fixedRotation = rb.fixedRotation;
            e.massDirty = true;
        }
        if (!(now == e.synced)) {
            e.body->SetTransform(now.position, now.angle);
            e.synced = e.simulated = now;
        }
    }
    if (rb.mass != e.mass) e.massDirty = true;
    e.body->SetGravityScale(rb.gravityScale);
    e.body->SetLinearDamping(rb.linearDamping);
    if (rb.velocitySet_) {
        e.body->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
        rb.velocitySet_ = false;
    }
    if (rb.pendingForce_.x != 0 || rb.pendingForce_.y != 0) {
        // Box2D clears its forces after each step.
        e.body->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
        rb.pendingForce_ = {};
    }
}

Rigidbody2D* Box2dBodies::ownerOf(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    if (!rb) return nullptr;
    auto it = bodies_.find(rb);
    return it != bodies_.end() && it->second.body ? rb : nullptr;
}

void Box2dBodies::syncCollider(Collider2D& c, FixtureEntry& f) {
    GameObject& o = c.gameObject();
    if (!simulated(o) || !c.enabled) {
        dropFixture(f);
        dropOwnBody(f);
        return;
    }
    b2Body* target = nullptr;
    const GameObject* frame = nullptr;
    // The box depends on the transforms from the area's object up to the root and on the area's
    // own fields: with none of them changed, the fixture built last time still fits.
    const bool moved = o.transformChangedSince(f.seen);
    f.seen = GameObject::transformStamp();
    if (f.ownerBodies != bodiesChanged_ || f.ownerParents != GameObject::parentStamp()) {
        f.owner = ownerOf(c);
        f.ownerBodies = bodiesChanged_;
        f.ownerParents = GameObject::parentStamp();
    }
    Rigidbody2D* owner = f.owner;
    const Vec2 size = c.boxSize();
    if (owner) {
        dropOwnBody(f);
        target = bodies_[owner].body;
        frame = &owner->gameObject();
    } else {
        if (f.ownBody && !moved) {
            target = f.ownBody;
            frame = &o;
        }
    }
    if (target && !moved && f.fixture && f.builtOn == target && f.box.sensor == c.isTrigger &&
        f.offset.x == c.offset.x && f.offset.y == c.offset.y && f.size.x == size.x && f.size.y == size.y)
        return;
    if (!owner && !(f.ownBody && !moved)) {
        Vec3 p = o.position();
        Pose now{{p.x, p.y}, zAngle(o.rotation())};
        if (!f.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = now.position;
            def.angle = now.angle;
            f.ownBody = world_.CreateBody(&def);
            f.ownSynced = now;
        } else if (!(now == f.ownSynced)) {
            f.ownBody->SetTransform(now.position, now.angle);
            f.ownSynced = now;
        }
        target = f.ownBody;
        frame = &o;
    }

    // The box in the body's frame, from the local transforms between the area's object and the
    // body's: exact while they are unchanged, however the body itself turns.
    Mat4 rel;
    Quat relRot;
    for (const GameObject* x = &o; x && x != frame; x = x->parent()) {
        rel = x->localMatrix() * rel;
        relRot = x->localRotation() * relRot;
    }
    Vec3 centre = rel.transformPoint({c.offset.x, c.offset.y, 0});
    Vec3 frameScale = frame->lossyScale();
    Vec3 ownScale = o.lossyScale();
    f.offset = c.offset;
    f.size = size;
    Box box;
    box.centre.Set(centre.x * frameScale.x, centre.y * frameScale.y);
    box.half.Set(std::abs(size.x * ownScale.x) / 2, std::abs(size.y * ownScale.y) / 2);
    box.angle = zAngle(relRot) * (frameScale.x * frameScale.y < 0 ? -1.0f : 1.0f);
    box.sensor = c.isTrigger;

    if (f.fixture && f.builtOn == target && f.box == box) return;
    dropFixture(f);
    f.box = box;
    if (box.half.x < minHalfExtent || box.half.y < minHalfExtent) return;
    b2PolygonShape shape;
    shape.SetAsBox(box.half.x, box.half.y, box.centre, box.angle);
    b2FixtureDef def;
    def.shape = &shape;
    // Mass comes from the Rigidbody2D; solid boxes only spread it for the rotational inertia.
    def.density = box.sensor ? 0.0f : 1.0f;
    def.isSensor = box.sensor;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    f.fixture = target->CreateFixture(&def);
    f.builtOn = target;
    if (owner) bodies_[owner].massDirty = true;
}

void Box2dBodies::applyMass(Rigidbody2D& rb, BodyEntry& e) {
    e.mass = rb.mass;
    e.massDirty = false;
    if (e.type != BodyType::dynamic) return;
    e.body->ResetMassData();
    b2MassData md;
    e.body->GetMassData(&md);
    // Box2D itself gives a massless dynamic body 1 kg.
    float mass = rb.mass > 0 ? rb.mass : 1.0f;
    md.I = md.mass > 0 ? md.I * (mass / md.mass) : 0.0f;
    md.mass = mass;
    e.body->SetMassData(&md);
}

void Box2dBodies::step(float dt) {
    world_.Step(dt, velocityIterations, positionIterations);
    // Box2D decides which areas touch at the start of a step, before it moves the bodies. A step
    // of no time brings that up to the poses the step ended in, so a jump that has left the
    // ground is not reported as standing on it for one more step.
    world_.Step(0, velocityIterations, positionIterations);
}

void Box2dBodies::writeBack(const std::vector<Rigidbody2D*>& bodies) {
    for (Rigidbody2D* rb : bodies) {
        auto it = bodies_.find(rb);
        if (it == bodies_.end() || !it->second.body) continue;
        BodyEntry& e = it->second;
        b2Vec2 v = e.body->GetLinearVelocity();
        rb->velocity_ = {v.x, v.y};
        if (e.type == BodyType::staticBody) continue;
        Pose sim{e.body->GetPosition(), e.body->GetAngle()};
        if (sim == e.simulated) continue;
        GameObject& o = rb->gameObject();
        if (sim.position.x != e.simulated.position.x || sim.position.y != e.simulated.position.y)
            o.setPosition({sim.position.x, sim.position.y, o.position().z});
        if (sim.angle != e.simulated.angle) {
            Vec3 euler = o.rotation().toEuler();
            o.setRotation(Quat::fromEuler({euler.x, euler.y, sim.angle * radToDeg}));
        }
        e.simulated = sim;
        // What the object reads back now, so that only a move by game code differs next step.
        Vec3 p = o.position();
        e.synced = {{p.x, p.y}, zAngle(o.rotation())};
    }
}

std::vector<std::pair<Collider2D*, Collider2D*>> Box2dBodies::touchingTriggerPairs() {
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!c->IsTouching() || (!a->IsSensor() && !b->IsSensor())) continue;
        out.emplace_back(reinterpret_cast<Collider2D*>(a->GetUserData().pointer),
                         reinterpret_cast<Collider2D*>(b->GetUserData().pointer));
    }
    return out;
}

void Box2dBodies::destroyBody(BodyEntry& e) {
    for (b2Fixture* fx = e.body->GetFixtureList(); fx; fx = fx->GetNext()) {
        auto it = fixtures_.find(reinterpret_cast<Collider2D*>(fx->GetUserData().pointer));
        if (it == fixtures_.end()) continue;
        it->second.fixture = nullptr;
        it->second.builtOn = nullptr;
    }
    world_.DestroyBody(e.body);
    e.body = nullptr;
    ++bodiesChanged_;
}

void Box2dBodies::dropFixture(FixtureEntry& f) {
    if (f.fixture) {
        if (auto* owner = reinterpret_cast<BodyEntry*>(f.builtOn->GetUserData().pointer)) owner->massDirty = true;
        f.builtOn->DestroyFixture(f.fixture);
    }
    f.fixture = nullptr;
    f.builtOn = nullptr;
}

void Box2dBodies::dropOwnBody(FixtureEntry& f) {
    if (!f.ownBody) return;
    if (f.builtOn == f.ownBody) {
        f.fixture = nullptr;
        f.builtOn = nullptr;
    }
    world_.DestroyBody(f.ownBody);
    f.ownBody = nullptr;
}

void Box2dBodies::remove(Rigidbody2D& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    if (it->second.body) destroyBody(it->second);
    bodies_.erase(it);
    ++bodiesChanged_;
}

void Box2dBodies::remove(Collider2D& c) {
    auto it = fixtures_.find(&c);
    if (it == fixtures_.end()) return;
    dropFixture(it->second);
    dropOwnBody(it->second);
    fixtures_.erase(it);
}

}  // namespace engine::detail
