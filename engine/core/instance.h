#pragma once
// The `instance` convention: a behaviour that others reach registers itself when it is created
// and lets go when it is destroyed, unless a newer one has taken the slot meanwhile.
//
//   class SoundManager : public engine::Instance<SoundManager> { ... };
//   SoundManager::instance->playSound(1, false);
//
// Reached while empty (no SoundManager in the scene, or it was destroyed), `->` raises a
// LookupError naming the class, which the callback guard logs: the calling callback is skipped
// and the game goes on.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"

namespace engine {

template <class T>
class InstanceSlot {
public:
    T* get() const { return held_; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return held_ != nullptr; }
    friend bool operator==(const InstanceSlot& s, const T* p) { return s.held_ == p; }

    // For the claim and release code, and tests putting statics back.
    InstanceSlot& operator=(T* held) {
        held_ = held;
        return *this;
    }

private:
    T& require() const {
        if (held_) return *held_;
        std::string name = typeName(typeid(T));
        throw LookupError(name + "::instance is not set (there is no " + name + " in the scene)");
    }

    T* held_ = nullptr;
};

template <class T>
class Instance : public Behaviour {
public:
    static inline InstanceSlot<T> instance;

protected:
    ~Instance() override { releaseInstance(); }
    // The scene calls these once the object is whole: a base constructor or destructor may not
    // look at `this` as a T.
    void claimInstance() override {
        instance = static_cast<T*>(this);
        holder_ = this;
    }
    // Destroyed objects are unreachable at once, not only when they are deleted at frame end.
    void releaseInstance() override {
        if (holder_ != this) return;
        instance = nullptr;
        holder_ = nullptr;
    }

private:
    static inline Instance* holder_ = nullptr;
};

}  // namespace engine
