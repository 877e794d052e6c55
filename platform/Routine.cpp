/*
 * Connects C++ coroutines to the engine's frame scheduler. Each started routine has one
 * RoutineState, shared by the outermost coroutine and those nested in it, whose resumePoint names
 * the frame to continue. Waiting stores that point and hands the state to Engine::Suspend;
 * awaiting or finishing a nested routine moves the point inward or outward and switches coroutine
 * directly, without a trip through the scheduler.
 */
#include "platform/Routine.h"

#include "platform/Debug.h"
#include "platform/Engine.h"

#include <exception>

namespace Ostra {

// The awaiters' way into the engine's scheduler.
class RoutineAccess {
public:
    static void Suspend(RoutineState& state, WaitKind kind, double wakeTime) {
        Engine::Instance().Suspend(state, kind, wakeTime);
    }
    static std::shared_ptr<RoutineState> Share(RoutineState& state) { return state.shared_from_this(); }
    static double ScaledTime() { return Engine::Instance().scaledTime; }
    static double RealTime() {
        return Engine::Instance().unscaledTimeTotal + Engine::Instance().realtimeOffset;
    }
};

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is freed before the new one is taken, and the source is emptied so
        // that only one object destroys it.
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

// A suspended outer frame holds its nested Routine inside the awaiter, so destroying the outer one
// frees the whole chain.
Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to reach the current exception's type and message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Debug::LogError("A routine ended with an exception: " + what);
    // The exception is not passed to an awaiting routine. The flag makes FinalAwaiter skip the
    // continuation, so a failure in a nested routine ends the whole routine.
    if (state != nullptr) state->stopped = true;
}

// A nested routine returns control to its awaiter, unless the state was stopped. Only the
// outermost one, which has no continuation, marks the state done.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.state == nullptr) return std::noop_coroutine();
    if (p.continuation && !p.state->stopped) {
        p.state->resumePoint = p.continuation;
        return p.continuation;
    }
    if (!p.continuation) p.state->done = true;
    return std::noop_coroutine();
}

// The inner coroutine takes over the outer's state, so its waits suspend the routine as a whole.
// It was created suspended, and returning its handle starts it now, in the same frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
    promise_type& inside = inner.handle.promise();
    inside.state = outer.promise().state;
    inside.continuation = outer;
    if (inside.state != nullptr) inside.state->resumePoint = inner.handle;
    return inner.handle;
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    // A state that has already been freed counts as ended, so the awaiting routine goes on without
    // suspending.
    auto s = target.lock();
    return !s || s->done || s->stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* self = h.promise().state;
    if (self == nullptr) return;
    self->resumePoint = h;
    RoutineAccess::Suspend(*self, WaitKind::OtherRoutine, 0.0);
    // The target's list shares ownership of the waiting state, which keeps it alive while it is
    // listed there.
    if (auto s = target.lock()) s->waiters.push_back(RoutineAccess::Share(*self));
}

namespace {

// With nesting, h is the innermost coroutine, so the wake-up goes straight to it and not to the
// root.
void SuspendCurrent(Routine::Handle h, WaitKind kind, double wakeTime) {
    RoutineState* state = h.promise().state;
    if (state == nullptr) return;
    state->resumePoint = h;
    RoutineAccess::Suspend(*state, kind, wakeTime);
}

} // namespace

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    SuspendCurrent(h, WaitKind::NextFrame, 0.0);
}

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
    // The wake time is absolute: waiting 2.5 at scaled time 10 wakes at 12.5. It must be compared
    // with the same clock.
    SuspendCurrent(h, WaitKind::Seconds, RoutineAccess::ScaledTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
    SuspendCurrent(h, WaitKind::RealSeconds, RoutineAccess::RealTime() + seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) noexcept {
    SuspendCurrent(h, WaitKind::EndOfFrame, 0.0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) noexcept {
    SuspendCurrent(h, WaitKind::FixedUpdate, 0.0);
}

} // namespace Ostra
