#pragma once
// Timed routines: C++20 coroutines owned by a behaviour and resumed by the scene's scheduler.
//
//   Routine Foo::_blink() {
//       for (;;) { toggle(); co_await wait(0.5f); }
//   }
//   startRoutine(_blink());
//
// The awaitables below only work inside a Routine: their await_suspend takes the Routine's own
// promise type, so awaiting them anywhere else fails to compile.
//
// A member routine knows the behaviour that made it (its `this`), and so does a free one whose
// first parameter is a behaviour: it uses that behaviour at every step, so it ends when the
// maker's object is switched off or destroyed, as well as with its owner. A routine that throws
// is logged and ends.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {

class Behaviour;
class Scene;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Ref<Behaviour> maker;
        bool hasMaker = false;
        std::exception_ptr failure;

        promise_type() = default;
        // The coroutine's parameters; for a member coroutine the first one is the object itself.
        // (GCC 12 deduces Self as a reference type here, hence remove_cvref.)
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) {
            using Plain = std::remove_cvref_t<Self>;
            if constexpr (std::is_class_v<Plain> && std::is_base_of_v<Behaviour, Plain>) {
                maker = Ref<Behaviour>(const_cast<Plain&>(self));
                hasMaker = true;
            }
        }

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The routine is over; the scheduler logs what it threw.
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// What a suspended routine waits for; set by the awaitables, read by the scheduler.
enum class WaitKind { none, seconds, endOfFrame, until };

struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    Ref<Behaviour> maker;  // the behaviour whose code it runs; empty for free coroutines
    bool hasMaker = false;
    Scene* scene = nullptr;
    WaitKind wait = WaitKind::none;
    double resumeAt = 0;              // for seconds
    long long pausedInFrame = 0;      // a pause never ends in the frame it began
    std::function<bool()> condition;  // for until
    bool running = false;
    bool killed = false;
    bool finished = false;
};

inline bool routineEnded(const RoutineState& s) { return s.finished; }

// Pause for at least `seconds` of game time; always ends in a later frame.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Pause until the end of the current frame (after drawing).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Pause until a condition holds; it is tested once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitEndOfFrame waitEndOfFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// A started routine, for stopping it early.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    void stop();

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
