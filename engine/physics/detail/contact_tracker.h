#pragma once
// Turns "which trigger pairs overlap now" into enter / stay / exit callbacks. Contacts are queued
// and delivered afterwards, so behaviours may destroy objects, switch areas off or re-parent
// while they are told; what they change shows at the next step.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Collider2D;
}

namespace engine::detail {

enum class ContactKind { enter, stay, exit };

// Two overlapping areas; `orderA` < `orderB` are their registration orders.
struct ColliderPair {
    std::uint64_t orderA = 0, orderB = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
};

class ContactTracker {
public:
    // This step's overlapping pairs, each once. New pairs enter (no stay in their first step),
    // known ones stay, missing ones exit. A step's exits come before its enters and stays, so a
    // flag set on enter and cleared on exit ends the step matching the overlaps that remain;
    // within each kind, pairs go in registration order.
    void update(std::vector<ColliderPair> touching);
    // The area (registered as `order`) is being destroyed: its pairs end now. The other side gets
    // the exit at the next delivery (still this frame, while the destroyed object can be named).
    // Costs only what involves the area, so a scene's unloading stays linear.
    void forget(const Collider2D& collider, std::uint64_t order);
    // Hands out everything queued, including what the callbacks themselves cause.
    void deliver();

private:
    struct Event {
        ContactKind kind;
        std::pair<std::uint64_t, std::uint64_t> key;  // orderA, orderB
        Collider2D* a;
        Collider2D* b;
        // Sides destroyed since it was queued. Once both are, nothing is left to tell, and the
        // event must go before the areas are freed (a scene's unloading forgets every area).
        bool aGone = false;
        bool bGone = false;
        bool dropped = false;  // voided while queued: skipped when its turn comes
    };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        bool entered = false;  // its enter was handed out, so an exit is owed
    };

    using Key = std::pair<std::uint64_t, std::uint64_t>;
    void push(Event e);

    std::map<Key, Pair> pairs_;
    std::set<Key> byB_;  // the keys of pairs_ turned round, to find an area's pairs as either side
    std::deque<Event> queue_;
    std::uint64_t popped_ = 0;  // events taken off the queue so far: queue_[i] is event popped_ + i
    // The numbers of the queued events that name each area (some may have gone already).
    std::unordered_map<const Collider2D*, std::vector<std::uint64_t>> queuedFor_;
    bool delivering_ = false;
};

}  // namespace engine::detail
