#pragma once
// Base of everything attached to a scene object: drawing, physics, audio, UI and behaviours.
#include <string>

namespace engine {

class GameObject;
class Scene;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    bool attached() const { return object_ != nullptr; }
    Scene& scene() const;

    // Hooks for the engine's systems (physics, drawing, UI), called by the scene:
    // once the component is attached and its fields are set (after a scene file is bound);
    virtual void onAttached() {}
    // when its object becomes active in the hierarchy (also right after onAttached when active);
    virtual void onActivated() {}
    // when its object stops being active in the hierarchy (also before onDetached when active);
    virtual void onDeactivated() {}
    // when the object is destroyed or its scene unloaded; the component is deleted afterwards.
    virtual void onDetached() {}

private:
    friend class GameObject;
    GameObject* object_ = nullptr;
};

}  // namespace engine
