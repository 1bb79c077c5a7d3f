/*
 * Moves control between nested coroutines and records what each wait is for. Awaiting a Routine
 * makes the child the leaf of the chain and jumps into it; its end makes the parent the leaf
 * again. A wait only fills in the chain's shared RoutineState, which Scene polls to decide when to
 * resume the leaf.
 */
#include "engine/scene/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace qm {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept
{
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    // A stopped chain, as after an exception in a child, must not re-enter its parent; the noop
    // coroutine returns control to whoever called resume().
    if (p.parent && s && !s->stopped) {
        s->leaf = p.parent;
        return p.parent;
    }
    if (s && !p.parent) s->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = state && state->owner ? state->owner->object().Path() : std::string("?");
    Log::Error("routine on '", owner, "' failed: ", what);
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept
{
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state) child.state->leaf = handle_;
    return handle_;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h)
{
    RoutineState* s = h.promise().state;
    if (!s) return;
    const Clock& clock = s->owner->scene().clock();
    s->wait = kind;
    s->issuedFrame = clock.frameCount;
    s->issuedStep = clock.physicsStepCount;
    s->condition = std::move(condition);
    if (kind == WaitKind::Seconds) s->until = clock.time + amount;
    if (kind == WaitKind::RealSeconds) s->until = clock.unscaledTime + amount;
}
} // namespace detail

} // namespace qm
