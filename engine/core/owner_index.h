#pragma once
// A scene's routines or tweens by what they belong to (a behaviour, an object), so that ending
// one owner's touches only its own, however many the scene runs: a map of 100,000 stars is
// unloaded in one pass, not in one pass per star.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Key, class State, bool (*over)(const State&)>
class OwnerIndex {
public:
    using List = std::vector<std::shared_ptr<State>>;

    void add(const Key* key, std::shared_ptr<State> state) {
        Slot& slot = slots_[key];
        // What ended on its own is dropped now and then, so a behaviour that starts a short
        // routine every frame keeps a short list: the pass is paid for by the adds before it.
        if (slot.items.size() >= slot.compactAt) {
            std::erase_if(slot.items, [](const std::shared_ptr<State>& s) { return over(*s); });
            slot.compactAt = std::max(minCompactAt, 2 * slot.items.size());
        }
        slot.items.push_back(std::move(state));
    }

    // What belongs to `key`, forgotten here.
    List take(const Key* key) {
        auto it = slots_.find(key);
        if (it == slots_.end()) return {};
        List items = std::move(it->second.items);
        slots_.erase(it);
        return items;
    }

    void clear() { slots_.clear(); }

private:
    static constexpr std::size_t minCompactAt = 8;
    struct Slot {
        List items;
        std::size_t compactAt = minCompactAt;
    };
    std::unordered_map<const Key*, Slot> slots_;
};

}  // namespace engine
