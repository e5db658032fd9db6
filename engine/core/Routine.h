#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class World;

/// What a suspended routine waits for. The world resumes it in the routine phase of the first later frame
/// (after the one in which it suspended) in which the wait is over, so a wait of 0 never ends inside the
/// call.
struct Wait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

/// A waiting routine: a coroutine that `co_await`s waits. Write routines as member functions or as
/// lambdas that take their state as parameters (a lambda's captures do not live in the coroutine frame).
class Routine {
public:
    struct promise_type {
        Wait wait;
        World* world = nullptr;
        uint64_t suspendedAtFrame = 0;
        double deadline = 0;
        std::exception_ptr error;
        /// Set while the world resumes it; a stop asked for meanwhile waits until it yields.
        bool running = false;
        bool stopRequested = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Coroutine = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Coroutine coroutine) : _coroutine(coroutine) {}
    Routine(Routine&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_coroutine, other._coroutine);
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_coroutine) _coroutine.destroy();
    }

    /// Hands the coroutine over to its runner.
    Coroutine Release() { return std::exchange(_coroutine, {}); }

private:
    Coroutine _coroutine;
};

/// The awaitable behind every wait; records the wait on the routine's promise.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coroutine coroutine);
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled by the time scale).
WaitAwaiter WaitForSeconds(double seconds);
/// Waits `seconds` of real time, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(double seconds);
/// Waits until the next frame.
WaitAwaiter NextFrame();
/// Checks `condition` once per frame and resumes on the first frame it holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

/// Identifies one started routine; stopping a finished routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace engine
