// Timed routines as C++20 coroutines, run by the world on behalf of a component:
//
//     sf::Routine Countdown() {
//         co_await sf::WaitForSeconds(1);   // game time: pauses while the time scale is 0
//         co_await sf::NextFrame();
//         co_await sf::WaitUntil([this] { return m_Ready; });
//         co_await OtherRoutine();          // runs it to its end first
//     }
//     StartRoutine(Countdown());
//
// Routines are resumed each frame after all updates. They stop when their component's
// object is disabled or destroyed, or when stopped by handle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sf {

struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Frames, Until, FixedStep, Child };
    Kind kind = Kind::None;
    double until = 0;               // Seconds / RealSeconds: clock value to wake at
    std::uint64_t frame = 0;        // Frames: frame number to wake at
    std::function<bool()> predicate;
    std::uint32_t child = 0;        // Child: the routine being waited for
    bool armed = false;             // durations become clock values when the routine suspends
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

    Handle Release() { return std::exchange(m_Handle, {}); }

    // co_await on a routine inside another runs it as a child routine of the same component.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle m_Handle;
};

struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits this many seconds of real time, ignoring the time scale.
detail::WaitAwaiter WaitForRealSeconds(double seconds);
// Waits until the next frame's routine pass.
detail::WaitAwaiter NextFrame();
// Waits until the predicate holds, checked once a frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Waits until just after the next physics step.
detail::WaitAwaiter WaitForFixedStep();

}  // namespace sf
