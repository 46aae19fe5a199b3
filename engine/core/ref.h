#pragma once
// A reference to a scene object or one of its components that cannot outlive it: once the object
// is destroyed the reference reads null, whatever is later made at the same address. Designer
// references, action targets and anything remembered across frames hold one of these, never a
// raw pointer.
//
//   engine::ObjectRef textGO;                 // bound from the scene file
//   engine::Ref<engine::Button> climButton;
//   if (textGO) textGO->setActive(true);      // `->` on an empty reference raises LookupError
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    // Implicit, so that `ref = &object` and `setPlayer(p)` read as they did with pointers.
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : target_(other.get()), alive_(other.alive_), bound_(other.bound_) {}

    // Null once the object is destroyed (it is freed at the end of that frame).
    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& r, const T* p) { return r.get() == p; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class U>
    friend class Ref;

    void reset(T* target) {
        target_ = target;
        bound_ = target != nullptr;
        alive_.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            alive_ = target->lifeToken();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references point to objects or components");
            // A component not yet attached has no object to outlive: it reads null.
            if (target->attached()) alive_ = target->gameObject().lifeToken();
        }
    }
    T& require() const {
        if (T* t = get()) return *t;
        if (!bound_) throw LookupError("a " + typeName(typeid(T)) + " reference is not set");
        throw LookupError("the " + typeName(typeid(T)) + " referred to was destroyed");
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
    bool bound_ = false;  // for the message: never set, or set and since destroyed
};

using ObjectRef = Ref<GameObject>;

}  // namespace engine
