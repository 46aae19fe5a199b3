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
            case ContactKind::enter:
                guarded(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
                break;
            case ContactKind::stay:
                guarded(*b, "onTriggerStay", [&] { b->onTriggerStay(other); });
                break;
            case ContactKind::exit:
                guarded(*b, "onTriggerExit", [&] { b->onTriggerExit(other); });
                break;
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
    std::map<Key, Pair> now;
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
        if (!now.count(key)) push({ContactKind::exit, key, pair.a, pair.b});
    for (const Event& e : enters) push(e);
    for (const Event& e : stays) push(e);
    pairs_ = std::move(now);
    byB_.clear();
    for (auto& [key, pair] : pairs_) byB_.emplace(key.second, key.first);
}

void ContactTracker::push(Event e) {
    std::uint64_t number = popped_ + queue_.size();
    queuedFor_[e.a].push_back(number);
    queuedFor_[e.b].push_back(number);
    queue_.push_back(e);
}

void ContactTracker::forget(const Collider2D& c, std::uint64_t order) {
    // Queued enters and stays with the destroyed area are void; queued exits still reach the
    // other side, naming it.
    if (auto found = queuedFor_.find(&c); found != queuedFor_.end()) {
        for (std::uint64_t number : found->second) {
            if (number < popped_) continue;
            Event& e = queue_[number - popped_];
            if (e.dropped) continue;
            if (e.kind != ContactKind::exit) {
                e.dropped = true;
                continue;
            }
            e.aGone = e.aGone || e.a == &c;
            e.bGone = e.bGone || e.b == &c;
            e.dropped = e.aGone && e.bGone;
        }
        queuedFor_.erase(found);
    }
    // Its pairs, in key order as every other step's exits go.
    std::vector<Key> keys;
    for (auto it = pairs_.lower_bound({order, 0}); it != pairs_.end() && it->first.first == order; ++it)
        keys.push_back(it->first);
    for (auto it = byB_.lower_bound({order, 0}); it != byB_.end() && it->first == order; ++it)
        keys.emplace_back(it->second, it->first);
    std::sort(keys.begin(), keys.end());
    for (const Key& key : keys) {
        auto it = pairs_.find(key);
        const Pair p = it->second;
        pairs_.erase(it);
        byB_.erase({key.second, key.first});
        if (p.entered) push({ContactKind::exit, key, p.a, p.b, p.a == &c, p.b == &c});
    }
    // The exit just queued names the forgotten area: it must not be found again by it.
    queuedFor_.erase(&c);
}

void ContactTracker::deliver() {
    if (delivering_) return;  // a callback's own changes join the running delivery
    delivering_ = true;
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        ++popped_;
        if (e.dropped) continue;
        if (e.kind == ContactKind::enter) {
            auto it = pairs_.find(e.key);
            if (it != pairs_.end()) it->second.entered = true;
        }
        // Both areas are still in memory: a destroyed one goes only at the end of the frame, after
        // the last delivery. Only live objects are told; an enter or stay naming an object
        // destroyed meanwhile is dropped, as its exit follows.
        auto wanted = [&](Collider2D& other) {
            return e.kind == ContactKind::exit || !other.gameObject().isDestroyed();
        };
        if (wanted(*e.b)) tellSide(e.kind, *e.a, *e.b);
        if (wanted(*e.a)) tellSide(e.kind, *e.b, *e.a);
    }
    queuedFor_.clear();  // nothing is queued, so every number in it is spent
    delivering_ = false;
}

}  // namespace engine::detail
