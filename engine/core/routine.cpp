/*
 * Frees coroutine frames still held by a Routine and records in the shared RoutineState what a
 * suspended routine waits for. The scene's steps read that state to decide when to resume.
 * RoutineHandle holds it weakly, so a swept routine counts as not running.
 */
#include "engine/core/routine.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // A routine that was made but never started is simply dropped.
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::seconds;
    s->resumeAt = gameTime() + static_cast<double>(seconds);
    // stepRoutines skips the routine while this is not below the current frame: wait(0) in frame 7
    // ends in frame 8 at the earliest.
    s->pausedInFrame = frameIndex();
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::endOfFrame;
    s->pausedInFrame = frameIndex();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineState* s = h.promise().state;
    s->wait = WaitKind::until;
    s->condition = condition;
    s->pausedInFrame = frameIndex();
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->killed;
}

void RoutineHandle::stop() {
    auto s = state_.lock();
    if (!s || s->finished) return;
    s->killed = true;
    // A routine stopping itself is still executing in its frame, so Scene::resume destroys it
    // after the next pause.
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = {};
        s->finished = true;
    }
}

}  // namespace engine
