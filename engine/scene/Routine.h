#pragma once
// Routines: timed behaviour written as C++20 coroutines.
//
//   Routine Door::Open()
//   {
//       co_await Seconds(0.5f);           // game time (stops while the time scale is 0)
//       co_await NextPhysicsStep();
//       co_await Until([&] { return isOpen; });
//       co_await Slide();                 // another Routine, run to its end
//   }
//
// A Routine does nothing until a component starts it with StartRoutine; the
// component owns it from then on.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace qm {

class Component;
class Scene;

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, Until, PhysicsStep, EndOfFrame };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;               // the running chain this frame belongs to
        std::coroutine_handle<promise_type> parent;  // resumed when this one ends
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Routine runs it inside the awaiting one, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

/// Identifies a started routine; compare or pass to StopRoutine. Empty when refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// One started routine: the outermost coroutine and the innermost one now waiting.
struct RoutineState {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    Routine::Handle leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;               // Seconds / RealSeconds deadline
    std::uint64_t issuedFrame = 0;  // a wait never ends in the frame that began it
    std::uint64_t issuedStep = 0;   // NextPhysicsStep ends at the following step
    std::function<bool()> condition;
    bool running = false;           // on the call stack right now
    bool stopped = false;           // stop requested; freed once it is off the stack
    bool finished = false;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes in the next frame, after the frame steps.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes in the first frame at which `s` seconds of game (scaled) time have passed.
inline detail::WaitAwaiter Seconds(float s) { return {WaitKind::Seconds, s, {}}; }
/// Resumes after `s` seconds of unscaled time (goes on while the game is paused).
inline detail::WaitAwaiter RealSeconds(float s) { return {WaitKind::RealSeconds, s, {}}; }
/// Resumes in the first frame (from the next one on) at which `condition` holds.
inline detail::WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }
/// Resumes right after the next physics step.
inline detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0, {}}; }
/// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }

} // namespace qm
