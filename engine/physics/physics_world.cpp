/*
 * Keeps one scene's bodies and areas in two lists and turns their overlaps into trigger callbacks
 * by two routes. A fixed step mirrors the lists into Box2D, steps it, copies the poses back and
 * passes the touching pairs to one contact tracker; afterPhysics compares the boxes of UI-layer
 * areas directly and feeds a second tracker. Registration order sorts the lists and keys the
 * contacts. Removal leaves a null slot, so both routes compact the lists before reading them.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/box2d_bodies.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : box2d_(std::make_unique<detail::Box2dBodies>()),
      worldContacts_(std::make_unique<detail::ContactTracker>()),
      uiContacts_(std::make_unique<detail::ContactTracker>()) {
    for (auto& o : scene.objects()) {
        if (o->isDestroyed()) continue;
        for (auto& c : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) add(*rb);
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) add(*col);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // A body can outlive this world, and its destructor calls through world_ when that is set;
    // clearing it prevents a call into freed memory. The lists may still hold holes here.
    for (Rigidbody2D* rb : bodies_)
        if (rb) rb->world_ = nullptr;
    for (Collider2D* c : colliders_)
        if (c) c->world_ = nullptr;
}

void PhysicsWorld::add(Rigidbody2D& body) {
    // A second registration would put the body in two slots while slot_ remembers just the later
    // one, so removal would leave the first behind.
    if (body.world_ == this) return;
    body.world_ = this;
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::add(Collider2D& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    collider.order_ = nextOrder_++;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::remove(Rigidbody2D& body) {
    box2d_->remove(body);
    vacate(bodies_, body);
    body.world_ = nullptr;
}

void PhysicsWorld::remove(Collider2D& collider) {
    box2d_->remove(collider);
    // Contacts are found by order_, which stays fixed while registered, unlike slot_, which
    // compaction rewrites.
    worldContacts_->forget(collider, collider.order_);
    uiContacts_->forget(collider, collider.order_);
    vacate(colliders_, collider);
    collider.world_ = nullptr;
}

template <class T>
void PhysicsWorld::vacate(std::vector<T*>& list, T& item) {
    // Leaving a hole keeps the other slot_ values valid. The list sizes below still count holes:
    // with six entries in all the limit is 3, so the fourth hole triggers compaction.
    list[item.slot_] = nullptr;
    // Once holes outnumber the rest, squeezing them out costs less than what made them.
    if (++holes_ > (bodies_.size() + colliders_.size()) / 2) compactAll();
}

template <class T>
void PhysicsWorld::compact(std::vector<T*>& list) {
    std::size_t kept = 0;
    for (T* item : list) {
        if (!item) continue;
        item->slot_ = kept;
        // kept never passes the entry being read, so writing into the list during the loop
        // overwrites nothing still to come.
        list[kept++] = item;
    }
    list.resize(kept);
}

void PhysicsWorld::compactAll() {
    if (holes_ == 0) return;
    compact(bodies_);
    compact(colliders_);
    holes_ = 0;
}

detail::ColliderPair PhysicsWorld::pairOf(Collider2D& x, Collider2D& y) {
    if (x.order_ < y.order_) return {x.order_, y.order_, &x, &y};
    return {y.order_, x.order_, &y, &x};
}

void PhysicsWorld::fixedStep(float dt) {
    compactAll();
    box2d_->sync(bodies_, colliders_);
    box2d_->step(dt);
    box2d_->writeBack(bodies_);
    std::vector<detail::ColliderPair> touching;
    for (auto [a, b] : box2d_->touchingTriggerPairs()) touching.push_back(pairOf(*a, *b));
    worldContacts_->update(std::move(touching));
    worldContacts_->deliver();
}

void PhysicsWorld::afterPhysics() { updateUiOverlaps(); }

void PhysicsWorld::endOfFrame() {
    worldContacts_->deliver();
    uiContacts_->deliver();
}

void PhysicsWorld::updateUiOverlaps() {
    struct Area {
        Collider2D* collider;
        Vec2 centre, half;
        const Rigidbody2D* body;
    };
    compactAll();
    std::vector<Area> areas;
    for (Collider2D* c : colliders_) {
        const GameObject& o = c->gameObject();
        if (o.layer() != Layer::ui || o.isDestroyed() || !o.activeInHierarchy() || !c->enabled) continue;
        Vec3 p = o.position();
        Vec3 s = o.lossyScale();
        Vec2 size = c->boxSize();
        areas.push_back({c,
                         {p.x + c->offset.x, p.y + c->offset.y},
                         {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2},
                         c->attachedRigidbody()});
    }
    // A handful of pieces and targets are on screen at a time: every pair is tested.
    std::vector<detail::ColliderPair> touching;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const Area& a = areas[i];
            const Area& b = areas[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!a.body && !b.body) continue;
            // Pairs with no body at all were skipped above, so equal pointers here mean one shared
            // body.
            if (a.body == b.body) continue;  // two areas of one piece
            // The comparison is strict: half widths 10 and 15 overlap at a centre distance of 24
            // but not at 25, where the edges just meet.
            if (std::abs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
                std::abs(a.centre.y - b.centre.y) < a.half.y + b.half.y)
                touching.push_back(pairOf(*a.collider, *b.collider));
        }
    }
    uiContacts_->update(std::move(touching));
    uiContacts_->deliver();
}

}  // namespace engine
