#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine::detail {

namespace {

bool live(const GameObject& o) { return !o.isDestroyed() && o.activeInHierarchy(); }

void tellObject(GameObject& o, ContactKind kind, Collider2D& other) {
    if (!live(o)) return;
    // A callback may add behaviours or switch this object off: work on a snapshot and look
    // again before each call. Disabled behaviours are told too, so that a contact can enable one.
    for (Behaviour* b : o.getComponents<Behaviour>()) {
        if (!live(o)) return;
        switch (kind) {
            case ContactKind::enter: guarded(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); }); break;
            case ContactKind::stay: guarded(*b, "onTriggerStay", [&] { b->onTriggerStay(other); }); break;
            case ContactKind::exit: guarded(*b, "onTriggerExit", [&] { b->onTriggerExit(other); }); break;
        }
    }
}

// The area's own object, then the object of the body it moves with when that is another one
// (which may still be live when the area's own object was destroyed or switched off).
void tellSide(ContactKind kind, Collider2D& self, Collider2D& other) {
    GameObject& own = self.gameObject();
    Rigidbody2D* body = self.attachedRigidbody();
    tellObject(own, kind, other);
    if (body && &body->gameObject() != &own) tellObject(body->gameObject(), kind, other);
}

}  // namespace

void ContactTracker::update(std::vector<ColliderPair> touching) {
    std::sort(touching.begin(), touching.end(), [](const ColliderPair& l, const ColliderPair& r) {
        return std::pair(l.orderA, l.orderB) < std::pair(r.orderA, r.orderB);
    });
    std::vector<Event> enters, stays;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> now;
    for (const ColliderPair& p : touching) {
        auto key = std::pair(p.orderA, p.orderB);
        auto old = pairs_.find(key);
        if (old == pairs_.end()) {
            now.emplace(key, Pair{p.a, p.b});
            enters.push_back({ContactKind::enter, key, p.a, p.b});
        } else {
            now.emplace(key, old->second);
            stays.push_back({ContactKind::stay, key, p.a, p.b});
        }
    }
    for (auto& [key, pair] : pairs_)
        if (!now.count(key)) queue_.push_back({ContactKind::exit, key, pair.a, pair.b});
    queue_.insert(queue_.end(), enters.begin(), enters.end());
    queue_.insert(queue_.end(), stays.begin(), stays.end());
    pairs_ = std::move(now);
}

void ContactTracker::forget(const Collider2D& c) {
    // Queued enters and stays with the destroyed area are void; queued exits still reach the
    // other side, naming it.
    for (auto it = queue_.begin(); it != queue_.end();) {
        bool isA = it->a == &c, isB = it->b == &c;
        if (!isA && !isB) {
            ++it;
            continue;
        }
        if (it->kind != ContactKind::exit) {
            it = queue_.erase(it);
            continue;
        }
        it->aGone = it->aGone || isA;
        it->bGone = it->bGone || isB;
        it = (it->aGone && it->bGone) ? queue_.erase(it) : std::next(it);
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& p = it->second;
        if (p.a != &c && p.b != &c) {
            ++it;
            continue;
        }
        if (p.entered) queue_.push_back({ContactKind::exit, it->first, p.a, p.b, p.a == &c, p.b == &c});
        it = pairs_.erase(it);
    }
}

void ContactTracker::deliver() {
    if (delivering_) return;  // a callback's own changes join the running delivery
    delivering_ = true;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        if (e.kind == ContactKind::enter) {
            auto it = pairs_.find(e.key);
            if (it != pairs_.end()) it->second.entered = true;
        }
        // Both areas are still in memory: a destroyed one goes only at the end of the frame, after
        // the last delivery. Only live objects are told; an enter or stay naming an object
        // destroyed meanwhile is dropped, as its exit follows.
        auto wanted = [&](Collider2D& other) { return e.kind == ContactKind::exit || !other.gameObject().isDestroyed(); };
        if (wanted(*e.b)) tellSide(e.kind, *e.a, *e.b);
        if (wanted(*e.a)) tellSide(e.kind, *e.b, *e.a);
    }
    delivering_ = false;
}

}  // namespace engine::detail
