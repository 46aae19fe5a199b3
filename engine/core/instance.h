#pragma once
// The `instance` convention: a behaviour that others reach registers itself when it is created
// and lets go when it is deleted, unless a newer one has taken the slot meanwhile.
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
    Instance() { instance = static_cast<T*>(this); }
    ~Instance() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
    // Destroyed objects are unreachable at once, not only when they are deleted at frame end.
    void releaseInstance() override {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};

}  // namespace engine
