#pragma once
// The `instance` convention: a behaviour that others reach registers itself when it is created
// and lets go when it is destroyed, unless a newer one has taken the slot meanwhile.
//
//   class SoundManager : public engine::Instance<SoundManager> { ... };
//   SoundManager::instance->playSound(1, false);
#include "engine/core/behaviour.h"

namespace engine {

template <class T>
class Instance : public Behaviour {
public:
    static inline T* instance = nullptr;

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
