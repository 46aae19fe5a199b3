#include "engine/core/scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Scene* current = nullptr;
// Frame times are floats summed into a double; a pause of exactly n frames must still end on
// the n-th frame.
constexpr double timeSlack = 1e-6;
// A long stall must not make physics snowball: beyond this many steps in a frame, time is dropped.
constexpr int maxStepsPerFrame = 5;
}  // namespace

Scene* currentScene() { return current; }
void setCurrentScene(Scene* scene) { current = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) { useClock(&clock_); }

Scene::~Scene() {
    unload();
    if (current == this) current = nullptr;
    releaseClock(&clock_);
}

GameObject& Scene::createObject(std::string name, Layer layer, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), layer, nextId_++));
    GameObject& o = *objects_.back();
    if (parent) o.setParent(parent, false);
    return o;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name() == name && !o->isDestroyed()) return o.get();
    return nullptr;
}

void Scene::endLoad() {
    loading_ = false;
    // Every object and reference exists now: first the systems see their components, then the
    // behaviours wake up, both in file order.
    auto snapshot = objects_.size();
    for (std::size_t i = 0; i < snapshot; ++i) {
        GameObject& o = *objects_[i];
        for (auto& c : o.components()) {
            c->onAttached();
            if (o.activeInHierarchy()) c->onActivated();
        }
    }
    for (std::size_t i = 0; i < snapshot && i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.activeInHierarchy()) continue;
        for (auto* b : o.getComponents<Behaviour>()) awakeBehaviour(*b);
    }
}

void Scene::componentAttached(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        b->claimInstance();
    }
    if (loading_) return;
    c.onAttached();
    GameObject& o = c.gameObject();
    if (o.activeInHierarchy()) {
        c.onActivated();
        if (auto* b = dynamic_cast<Behaviour*>(&c)) awakeBehaviour(*b);
    }
}

void Scene::awakeBehaviour(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    guarded(b, "awake", [&] { b.awake(); });
}

void Scene::objectActivated(GameObject& o) {
    if (loading_) return;
    for (auto& c : o.components()) c->onActivated();
    for (auto* b : o.getComponents<Behaviour>()) {
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        // Before awake, so that what awake itself starts is not started twice.
        auto lasting = b->lasting_;
        for (auto& make : lasting) b->startRoutine(make());
        awakeBehaviour(*b);
    }
}

void Scene::objectDeactivated(GameObject& o) {
    for (auto* b : o.getComponents<Behaviour>()) stopRoutines(*b);
    if (loading_) return;
    for (auto& c : o.components()) c->onDeactivated();
}

void Scene::objectDestroyed(GameObject& o) {
    hasDestroyed_ = true;
    bool wasActive = o.activeInHierarchy();
    for (auto* b : o.getComponents<Behaviour>()) {
        stopRoutines(*b);
        b->releaseInstance();
        if (b->awoken_) guarded(*b, "onDestroy", [&] { b->onDestroy(); });
    }
    for (auto& c : o.components()) {
        if (wasActive && !loading_) c->onDeactivated();
        c->onDetached();
    }
    for (auto& t : tweensOf_.take(&o)) t->killed = true;
}

void Scene::activeFlagChanged(GameObject& o) {
    if (!loading_ && activeListener) activeListener(o, o.activeSelf());
}

void Scene::advanceClock(float dt) {
    clock_.advance(dt);
    useClock(&clock_);
}

void Scene::frame(float dt) {
    paused_ = pauseRequested_;
    if (paused_) return pausedFrame();
    advanceClock(dt);
    for (auto* s : systemOrder_) s->frameInput();
    // A behaviour's first frame comes before any physics step can move its object, also in a
    // scene's first frame; the second pass is for behaviours made during physics and contacts.
    stepStarts();
    stepPhysics();
    stepStarts();
    stepUpdates();
    stepRoutines();
    stepTweens();
    stepDraw();
    stepEndOfFrame();
}

void Scene::pausedFrame() {
    // The clock is not advanced: every wait, tween, animation and physics step counts scene time.
    useClock(&clock_);
    for (auto* s : systemOrder_) s->frameInput();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->awoken_ || !b->enabled || !b->runsWhilePaused()) continue;
        GameObject& o = b->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        b->started_ = true;
        guarded(*b, "start", [&] { b->start(); });
    }
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->enabled || !b->runsWhilePaused()) continue;
        GameObject& o = b->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        guarded(*b, "update", [&] { b->update(); });
    }
    // The clock stands still, so only what they wait for, not the time, lets them go on: an
    // answer from the web service taken while the pause panel is up.
    stepRoutines(true);
    stepDraw();
}

void Scene::stepPhysics() {
    int steps = 0;
    while (physicsTime_ + fixedStep <= clock_.time() + timeSlack) {
        if (steps == maxStepsPerFrame) {
            physicsTime_ = clock_.time();
            break;
        }
        physicsTime_ += fixedStep;
        ++steps;
        for (auto* s : systemOrder_) s->fixedStep(fixedStep);
    }
    for (auto* s : systemOrder_) s->afterPhysics();
}

void Scene::stepStarts() {
    // Behaviours made by a start() get theirs in the same pass: the vector may grow.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->awoken_ || !b->enabled) continue;
        GameObject& o = b->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        b->started_ = true;
        guarded(*b, "start", [&] { b->start(); });
    }
}

void Scene::stepUpdates() {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->enabled) continue;
        GameObject& o = b->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy()) continue;
        guarded(*b, "update", [&] { b->update(); });
    }
}

RoutineHandle Scene::startRoutine(Behaviour& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    auto& promise = h.promise();
    GameObject& o = owner.gameObject();
    Behaviour* maker = promise.maker.get();
    if (o.isDestroyed() || !o.activeInHierarchy() ||
        (promise.hasMaker && (!maker || !maker->gameObject().activeInHierarchy()))) {
        // Nothing runs on a switched-off object, nor code of one.
        h.destroy();
        return {};
    }
    auto st = std::make_shared<RoutineState>();
    st->handle = h;
    st->owner = &owner;
    st->maker = promise.maker;
    st->hasMaker = promise.hasMaker;
    st->scene = this;
    h.promise().state = st.get();
    routines_.push_back(st);
    routinesOf_.add(&owner, st);
    if (maker && maker != &owner) routinesOf_.add(maker, st);
    resume(*st);
    return RoutineHandle(st);
}

void Scene::resume(RoutineState& s) {
    s.running = true;
    s.wait = WaitKind::none;
    s.condition = nullptr;
    s.handle.resume();
    s.running = false;
    if (s.handle.done() && s.handle.promise().failure) reportRoutineFailure(s, s.handle.promise().failure);
    if (s.killed || s.handle.done()) endRoutine(s);
}

void Scene::endRoutine(RoutineState& s) {
    s.killed = true;
    if (s.handle) s.handle.destroy();
    s.handle = {};
    s.finished = true;
}

void Scene::reportRoutineFailure(const RoutineState& s, std::exception_ptr error) {
    // Named after the code that failed: the maker's, else the owner's.
    const Behaviour* who = s.maker.get();
    if (!who) who = s.owner;
    if (who)
        reportFailure(typeid(*who), "routine", &who->gameObject(), error);
    else
        reportFailure("routine", "step", nullptr, error);
}

bool Scene::routineMayGoOn(const RoutineState& s) const {
    // Switching the maker off or destroying it ends its routines at once; this is the backstop
    // for any way of losing it that skips those hooks.
    return !s.hasMaker || s.maker;
}

void Scene::stopRoutines(const Behaviour& owner) {
    for (auto& s : routinesOf_.take(&owner)) {
        if (s->finished) continue;
        s->killed = true;
        // A routine that switched off its own object runs on to its next pause, then ends.
        if (!s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
            s->finished = true;
        }
    }
}

int Scene::runningRoutines() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished && !s->killed; }));
}

void Scene::stepRoutines(bool pausedFrame) {
    auto snapshot = routines_;
    const long long frame = frameIndex();
    const double now = gameTime();
    for (auto& s : snapshot) {
        if (s->finished || s->killed || s->running) continue;
        if (pausedFrame && !(s->owner && s->owner->runsWhilePaused())) continue;
        if (!routineMayGoOn(*s)) {
            endRoutine(*s);
            continue;
        }
        if (s->pausedInFrame >= frame) continue;
        bool due = s->wait == WaitKind::seconds && now + timeSlack >= s->resumeAt;
        if (s->wait == WaitKind::until && s->condition) {
            // The condition is game code too: if it throws, the routine ends.
            try {
                due = s->condition();
            } catch (...) {
                reportRoutineFailure(*s, std::current_exception());
                endRoutine(*s);
                continue;
            }
        }
        if (due) resume(*s);
    }
    sweepRoutines();
}

void Scene::sweepRoutines() {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->finished; }),
                    routines_.end());
}

TweenHandle Scene::addTween(std::shared_ptr<TweenState> tween) {
    tween->madeInFrame = frameIndex();
    tweens_.push_back(tween);
    tweensOf_.add(tween->target, tween);
    return TweenHandle(tween);
}

int Scene::runningTweens() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed; }));
}

void Scene::stepTweens() {
    auto snapshot = tweens_;
    const long long frame = frameIndex();
    for (auto& t : snapshot) {
        if (t->killed || t->madeInFrame >= frame) continue;
        t->elapsed += frameTime();
        // Summed float frame times may fall a hair short of the duration on the last frame.
        float k = t->elapsed + 1e-5f >= t->duration ? 1.0f : t->elapsed / t->duration;
        Vec3 v = lerp(t->from, t->to, easeOutQuad(k));
        switch (t->property) {
            case TweenProperty::position:
                t->target->setPosition(v);
                break;
            case TweenProperty::localPosition:
                t->target->setLocalPosition(v);
                break;
            case TweenProperty::scale:
                t->target->setLocalScale(v);
                break;
        }
        if (k >= 1.0f) {
            t->killed = true;
            if (t->onComplete) guarded("tween", "onComplete", t->target, [&] { t->onComplete(); });
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->killed; }), tweens_.end());
}

void Scene::stepDraw() {
    for (auto* s : systemOrder_) s->draw();
}

void Scene::stepEndOfFrame() {
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->finished || s->killed || s->running || s->wait != WaitKind::endOfFrame) continue;
        if (!routineMayGoOn(*s))
            endRoutine(*s);
        else
            resume(*s);
    }
    sweepRoutines();
    for (auto* s : systemOrder_) s->endOfFrame();
    flushDestroyed();
}

void Scene::flushDestroyed() {
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    // Each parent that keeps living drops all its destroyed children in one pass.
    std::unordered_set<GameObject*> bereaved;
    for (auto& o : objects_)
        if (o->isDestroyed() && o->parent_ && !o->parent_->isDestroyed()) bereaved.insert(o->parent_);
    for (GameObject* p : bereaved) std::erase_if(p->children_, [](GameObject* c) { return c->isDestroyed(); });
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return b->gameObject().isDestroyed(); }),
                      behaviours_.end());
    for (auto& s : routines_)
        if (s->owner && s->owner->gameObject().isDestroyed()) s->owner = nullptr;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->isDestroyed(); }),
                   objects_.end());
}

void Scene::notifyQuit() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->gameObject().isDestroyed())
            guarded(*b, "onApplicationQuit", [&] { b->onApplicationQuit(); });
    }
}

void Scene::notifyHidden() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && !b->gameObject().isDestroyed())
            guarded(*b, "onApplicationHidden", [&] { b->onApplicationHidden(); });
    }
}

void Scene::unload() {
    for (auto& o : objects_)
        if (!o->parent() && !o->isDestroyed()) o->destroy();
    for (auto& s : routines_) {
        s->killed = true;
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = {};
        }
        s->finished = true;
    }
    routines_.clear();
    tweens_.clear();
    routinesOf_.clear();
    tweensOf_.clear();
    flushDestroyed();
}

}  // namespace engine
