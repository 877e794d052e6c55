#pragma once

#include <coroutine>
#include <memory>
#include <vector>

namespace Ostra {

class ScriptBehaviour;
struct RoutineState;

// A routine: a coroutine run by the engine's frame loop. Its body waits with co_await on
// NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate,
// another Routine (run nested) or the handle of a started routine (wait for it to end).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one; the caller goes on when it ends.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    friend class Engine;
    friend class ScriptBehaviour;
    Handle handle;
};

struct Routine::NestedAwaiter {
    Routine inner;
    bool await_ready() const noexcept { return !inner.handle; }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, OtherRoutine };

// Book-keeping of one started routine (the outermost coroutine and everything nested in it).
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    ScriptBehaviour* owner = nullptr;
    Routine root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    int suspendFrame = 0;
    int ownerSlot = -1; // index in the owner's list of routines
    bool running = false;
    bool stopped = false;
    bool done = false;
    std::vector<std::shared_ptr<RoutineState>> waiters;
};

// A weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    friend class ScriptBehaviour;
    std::weak_ptr<RoutineState> state;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Scaled seconds: frozen while the time scale is 0; a wait of 0 still waits a frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

} // namespace Ostra
