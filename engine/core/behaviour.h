#pragma once
// A game behaviour: a component the engine drives with callbacks. Each callback's comment says
// when it runs; the frame order is input, first frames, physics and contacts, first frames of
// behaviours made during physics, frame updates, routines and tweens, drawing, end of frame.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider2D;

class Behaviour : public Component {
public:
    // A disabled behaviour gets no start and no update; its routines keep running.
    bool enabled = true;

    // Once, when the behaviour exists on an active object and its designer-set fields are bound:
    // at load for objects that are active, else when the object is first switched on.
    virtual void awake() {}
    // Once, before the first update, in the first frame the behaviour is enabled and active.
    virtual void start() {}
    // Every frame, while enabled and active, after physics and first frames.
    virtual void update() {}
    // Trigger contacts, after the physics step they happened in. `other` is the other side.
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    // Every physics step while two areas overlap.
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    // When the program is about to quit, before the scene is unloaded.
    virtual void onApplicationQuit() {}
    // When the program is sent away and may be ended without a quit (a web page hidden or
    // closed): what must not be lost goes out now. Between frames; the game may also go on.
    virtual void onApplicationHidden() {}
    // When the object is destroyed or its scene unloaded (only if awake ran).
    virtual void onDestroy() {}
    // True for the few behaviours that must go on while the scene is paused (the pause panel
    // itself): they get their first frame and updates then, and nothing else of theirs runs.
    virtual bool runsWhilePaused() const { return false; }

    bool isActiveAndEnabled() const;

    // Runs the routine's first step now; it is owned by this behaviour from then on, and ends
    // when it returns or throws, when this object or that of the behaviour whose member routine
    // it is (its maker) is switched off or destroyed, or when the scene is unloaded.
    RoutineHandle startRoutine(Routine routine);
    // For endless animations: runs the routine `make` returns now, and a fresh one each time this
    // object is switched back on (switching off ends routines, and the first frame never comes
    // again). stopAllRoutines() ends the current one and forgets `make`.
    void startLastingRoutine(std::function<Routine()> make);
    void stopAllRoutines();

protected:
    static WaitSeconds wait(float seconds) { return {seconds}; }
    static WaitEndOfFrame waitEndOfFrame() { return {}; }
    static WaitUntil waitUntil(std::function<bool()> c) { return {std::move(c)}; }

protected:
    // Called by the scene right after the behaviour is attached, and when its object is
    // destroyed (before onDestroy); see instance.h.
    virtual void claimInstance() {}
    virtual void releaseInstance() {}

private:
    friend class Scene;
    bool awoken_ = false;
    bool started_ = false;
    std::vector<std::function<Routine()>> lasting_;
};

}  // namespace engine
