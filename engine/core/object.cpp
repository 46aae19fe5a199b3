#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, Layer layer, std::uint64_t id)
    : scene_(&scene), name_(std::move(name)), layer_(layer), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void GameObject::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    // A flag switched under an inactive parent changes nothing in effect, so the state is taken
    // before and after and the subtree hears of it only when the two differ.
    bool before = activeInHierarchy();
    active_ = active;
    scene_->activeFlagChanged(*this);
    bool after = activeInHierarchy();
    if (before != after) propagateActive(after);
}

void GameObject::propagateActive(bool nowActive) {
    // Only objects whose own flag is on change state along with their parent.
    if (nowActive)
        scene_->objectActivated(*this);
    else
        scene_->objectDeactivated(*this);
    // A copy, because the calls into the scene may re-parent objects and change children_ during
    // the loop.
    auto kids = children_;
    for (GameObject* c : kids)
        if (c->active_ && !c->destroyed_) c->propagateActive(nowActive);
}

void GameObject::destroy() {
    if (destroyed_) return;
    markDestroyed();
}

void GameObject::markDestroyed() {
    // Children go first, so each is reported to the scene while its parent is not yet marked
    // destroyed.
    auto kids = children_;
    for (GameObject* c : kids)
        if (!c->destroyed_) c->markDestroyed();
    scene_->objectDestroyed(*this);
    destroyed_ = true;
    // Its own onDestroy could still reach it through references; from here on nothing can.
    alive_.reset();
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject& GameObject::childAt(int index) const {
    if (GameObject* c = child(index)) return *c;
    throw LookupError("object \"" + name_ + "\" has no child " + std::to_string(index) + " (it has " +
                      std::to_string(childCount()) + ")");
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    touch();
    ++parentCount_;

    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        touch();
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

Mat4 GameObject::worldMatrix() const {
    Mat4 m = localMatrix();
    // Each ancestor multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->worldMatrix().transformPoint(localPosition_);
}

void GameObject::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldMatrix().inverseAffine().transformPoint(world) : world;
    touch();
}

Quat GameObject::rotation() const {
    Quat q = localRotation_;
    for (const GameObject* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q.normalized();
}

void GameObject::setRotation(Quat world) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * world).normalized() : world.normalized();
    touch();
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = s.scaled(p->localScale_);
    return s;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    // The component is owned and knows its object before the scene hears of it; ref is taken
    // earlier because the move empties the pointer.
    components_.push_back(std::move(component));
    scene_->componentAttached(ref);
    return ref;
}

Scene& Component::scene() const { return object_->scene(); }

}  // namespace engine
