#pragma once
// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/type_name.h"

namespace engine {

class Scene;

// World objects are in units with y up; UI objects in pixels of the 1280x720 screen with y down.
enum class Layer { world, ui };

class GameObject {
public:
    GameObject(Scene& scene, std::string name, Layer layer, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    std::uint64_t id() const { return id_; }
    Layer layer() const { return layer_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Destroyed objects stop getting callbacks at once and are removed at the end of the frame.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    // Expires when the object is destroyed; what Ref<T> checks before it hands out a pointer.
    std::weak_ptr<const void> lifeToken() const { return alive_; }

    GameObject* parent() const { return parent_; }
    // Re-parents (null: to the scene root), keeping the world position and rotation by default.
    void setParent(GameObject* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when there is no such child; childAt raises LookupError instead, naming the object.
    GameObject* child(int index) const;
    GameObject& childAt(int index) const;
    const std::vector<GameObject*>& children() const { return children_; }
    bool isDescendantOf(const GameObject& other) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::fromEuler(degrees);
        touch();
    }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    // The world scale, ignoring any shear from rotated parents.
    Vec3 lossyScale() const;
    Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
    Mat4 worldMatrix() const;
    // Every change of a local transform or a parent takes the next number of one count shared by
    // all objects, so whoever keeps something made from a world transform (the physics' boxes)
    // asks whether it is still good instead of making it again.
    static std::uint64_t transformStamp() { return transformCount_; }
    // Counts every change of any object's parent, for what is found by walking up the parents.
    static std::uint64_t parentStamp() { return parentCount_; }
    bool transformChangedSince(std::uint64_t stamp) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->stamp_ > stamp) return true;
        return false;
    }

    // UI objects: the size of their rectangle in pixels, centred on their position.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The component, or LookupError naming the object and the type.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        throw LookupError("object \"" + name_ + "\" has no " + typeName(typeid(T)));
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void propagateActive(bool nowActive);
    void markDestroyed();
    void touch() { stamp_ = ++transformCount_; }

    static inline std::uint64_t transformCount_ = 0;
    static inline std::uint64_t parentCount_ = 0;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Layer layer_;
    std::uint64_t id_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Vec2 size_{100, 100};
    std::uint64_t stamp_ = ++transformCount_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

}  // namespace engine
