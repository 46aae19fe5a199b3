#pragma once
// A scene: its objects in creation order, and the per-frame machinery that drives them.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/owner_index.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {

class Behaviour;

// An engine system attached to a scene (physics, UI events, drawing), called at its frame steps.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Step 1: after the input events of the frame are in.
    virtual void frameInput() {}
    // Step 2: one fixed physics step, contacts delivered after it.
    virtual void fixedStep(float /*dt*/) {}
    // Step 2, after all fixed steps of the frame.
    virtual void afterPhysics() {}
    // Step 6.
    virtual void draw() {}
    // Step 7, after the end-of-frame routines and before destroyed objects are removed: the last
    // moment at which a destroyed object can still be named in a callback (contact exits).
    virtual void endOfFrame() {}
};

class Scene {
public:
    explicit Scene(std::string name = "");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name, Layer layer = Layer::world, GameObject* parent = nullptr);
    // The first active object with this name, in creation order; null if none.
    GameObject* find(std::string_view name) const;
    // Same, active or not.
    GameObject* findAny(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While loading, awake and the systems' attach hooks wait until endLoad(), so that every
    // reference of the file is bound before any behaviour runs.
    void beginLoad() { loading_ = true; }
    void endLoad();
    bool loading() const { return loading_; }

    // The scene's own clock, from its load: what gameTime(), frameTime() and frameIndex() read
    // while this scene runs (it is the clock in use from the scene's making on).
    const FrameClock& clock() const { return clock_; }
    // Starts a frame of `dt` seconds on the scene's clock and makes it the clock in use. frame()
    // does this first; a driver that runs only some steps (the quit) calls it itself.
    void advanceClock(float dt);

    // The whole frame, steps 1 to 7, with the given frame time; a paused frame (below) instead.
    void frame(float dt);

    // Pausing. A paused frame moves nothing: the scene's clock stands still, and no physics step,
    // contact, routine, tween or animation runs; only behaviours that runWhilePaused() get their
    // first frame and update, and the UI takes pointer events, so a pause panel still works.
    // Objects destroyed meanwhile go at the first frame that runs again. The request takes effect
    // at the start of the next frame, so no frame ever runs half paused and resuming goes on
    // exactly where the last whole frame stopped.
    void setPaused(bool on) { pauseRequested_ = on; }
    // The frame that runs (or ran last) is a paused one.
    bool paused() const { return paused_; }
    // What the next frame will be.
    bool pauseRequested() const { return pauseRequested_; }
    // The steps one by one, for a frame driver that interleaves its own work.
    // As many fixed steps as the scene's time since the last one needs (at most 5).
    void stepPhysics();
    void stepStarts();
    void stepUpdates();
    // In a paused frame only the routines of behaviours that run while paused go on.
    void stepRoutines(bool pausedFrame = false);
    void stepTweens();
    void stepDraw();
    void stepEndOfFrame();

    template <class T>
    T* system() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& addSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systemOrder_.push_back(s.get());
        systems_[std::type_index(typeid(T))] = std::move(s);
        return ref;
    }

    RoutineHandle startRoutine(Behaviour& owner, Routine routine);
    // Ends the routines this behaviour owns or made.
    void stopRoutines(const Behaviour& owner);
    int runningRoutines() const;

    TweenHandle addTween(std::shared_ptr<TweenState> tween);
    int runningTweens() const;

    // Tells every behaviour that the program quits.
    void notifyQuit();
    // Tells every behaviour that the program was sent away (onApplicationHidden).
    void notifyHidden();
    // Destroys everything: the scene is left empty.
    void unload();

    // Called by GameObject.
    void componentAttached(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void objectDestroyed(GameObject& o);
    void activeFlagChanged(GameObject& o);

    // Told of every change of an object's own active flag once the scene has loaded (the trace).
    std::function<void(GameObject&, bool)> activeListener;
    // All behaviours in the order they were attached.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    void awakeBehaviour(Behaviour& b);
    void resume(RoutineState& s);
    void endRoutine(RoutineState& s);
    void reportRoutineFailure(const RoutineState& s, std::exception_ptr error);
    bool routineMayGoOn(const RoutineState& s) const;
    void sweepRoutines();
    void flushDestroyed();
    void pausedFrame();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t nextId_ = 1;
    bool loading_ = false;
    bool hasDestroyed_ = false;
    bool paused_ = false;
    bool pauseRequested_ = false;
    FrameClock clock_;
    double physicsTime_ = 0;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<Behaviour*> behaviours_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    // Under its owner and, when another behaviour made it, under its maker too.
    OwnerIndex<Behaviour, RoutineState, routineEnded> routinesOf_;
    OwnerIndex<GameObject, TweenState, tweenEnded> tweensOf_;
};

// The scene the engine is running (null between scenes and in bare unit tests).
Scene* currentScene();
void setCurrentScene(Scene* scene);

}  // namespace engine
