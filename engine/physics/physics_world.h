#pragma once
// The scene's physics: Box2D bodies for world objects, pixel overlaps for UI objects, and the
// trigger contacts of both handed to behaviours (never from inside Box2D's callbacks).
//
//   scene.addSystem(std::make_unique<PhysicsWorld>(scene));
//
// Components attached before the system was added are taken over when it is made.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
namespace detail {
class Box2dBodies;
class ContactTracker;
struct ColliderPair;
}  // namespace detail

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // One step: objects moved by game code are teleported, Box2D steps, moving bodies' poses are
    // written back, then the trigger contacts of the step are delivered.
    void fixedStep(float dt) override;
    // Once a frame: overlaps of the UI layer's areas.
    void afterPhysics() override;
    // Exits caused by objects destroyed since the last step reach the other side here.
    void endOfFrame() override;

    // Called by the components as they come and go.
    void add(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Rigidbody2D& body);
    void remove(Collider2D& collider);

private:
    // Removed components leave a hole in their list, filled in by the next compaction: unloading
    // a scene of many areas then costs no more than making it, and the lists keep their order.
    template <class T>
    void vacate(std::vector<T*>& list, T& item);
    template <class T>
    static void compact(std::vector<T*>& list);
    void compactAll();
    void updateUiOverlaps();
    static detail::ColliderPair pairOf(Collider2D& x, Collider2D& y);

    std::uint64_t nextOrder_ = 1;
    std::vector<Rigidbody2D*> bodies_;  // in registration order, so runs repeat exactly
    std::vector<Collider2D*> colliders_;
    std::size_t holes_ = 0;  // null entries in the two lists
    std::unique_ptr<detail::Box2dBodies> box2d_;
    std::unique_ptr<detail::ContactTracker> worldContacts_;
    std::unique_ptr<detail::ContactTracker> uiContacts_;
};

}  // namespace engine
