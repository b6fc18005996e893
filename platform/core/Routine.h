#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
// The browser build's standard library (Emscripten 3.1) has coroutines under their draft name only.
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class Component;
class RoutineScheduler;

// Identifies a started routine; empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// A timed routine: a coroutine that waits on game time or frames. Start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    struct NestedAwaiter;
    // `co_await OtherRoutine()` runs it on the same host and waits until it ends.
    NestedAwaiter operator co_await() &&;

private:
    Handle handle_{};
};

struct Routine::NestedAwaiter {
    Routine routine;
    RoutineHandle child{};
    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<>);
    void await_resume() const noexcept {}
};
inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

// Awaitables for use inside routines.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
// Resumes in the next frame, after the updates.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
// Resumes at the end of the current frame, after the late updates and before destruction and drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
// Resumes once the given routine has ended or was stopped.
struct WaitRoutine {
    explicit WaitRoutine(RoutineHandle target) : target(target) {}
    RoutineHandle target;
    bool await_ready() const noexcept;
    void await_suspend(coro::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
