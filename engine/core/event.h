#pragma once
// A run-time event: behaviours listen, game code raises it.
//
//   engine::Event<bool> panelStatus{"panelStatus"};
//   panelStatus.addListener(*this, [](bool open) { PlayerMovement::characterMovementControl(open); });
//   panelStatus.invoke(true);
//
// A listener lives as long as its owner's object: once that is destroyed the listener is skipped
// and dropped. Listeners may add or remove listeners while the event runs; those added are first
// called at the next invoke, those removed are not called any more. A listener that throws is
// logged and skipped like any callback.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    explicit Event(std::string name = "event") : name_(std::move(name)) {}

    // Returns an id for removeListener.
    int addListener(Behaviour& owner, Listener listener) {
        auto e = std::make_shared<Entry>(Entry{nextId_++, Ref<Behaviour>(owner), std::move(listener)});
        entries_.push_back(e);
        return e->id;
    }
    void removeListener(int id) {
        drop([id](const Entry& e) { return e.id == id; });
    }
    void removeListeners(const Behaviour& owner) {
        drop([&owner](const Entry& e) { return e.owner.get() == &owner; });
    }
    void removeAllListeners() {
        drop([](const Entry&) { return true; });
    }
    // Listeners whose owner is still there.
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e->owner ? 1 : 0;
        return n;
    }

    void invoke(Args... args) {
        // The list may change under the calls: walk the one that was there when it began.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->removed) continue;
            Behaviour* owner = e->owner.get();
            if (!owner) {
                e->removed = true;
                continue;
            }
            guarded(*owner, "listener of " + name_, [&] { e->listener(args...); });
        }
        std::erase_if(entries_, [](auto& e) { return e->removed; });
    }

private:
    struct Entry {
        int id;
        Ref<Behaviour> owner;
        Listener listener;
        bool removed = false;
    };
    template <class Pred>
    void drop(Pred pred) {
        for (auto& e : entries_)
            if (pred(*e)) e->removed = true;
        // An invoke in progress still holds its entries and sees the flag.
        std::erase_if(entries_, [](auto& e) { return e->removed; });
    }

    std::string name_;
    int nextId_ = 1;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
