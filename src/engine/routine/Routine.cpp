/*
 * Passes control between nested routines and records in each promise what it is waiting for.
 * Awaiting a routine links parent and child and enters the child at once; when the child ends,
 * control goes straight back to the parent. The other awaitables only store a wait kind, the
 * current frame and a condition, which the scheduler tests before resuming.
 */
#include "engine/routine/Routine.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {
namespace detail {
namespace {
std::size_t g_livePromises = 0;
}

RoutinePromise::RoutinePromise() { ++g_livePromises; }
RoutinePromise::~RoutinePromise() { --g_livePromises; }
std::size_t RoutinePromise::liveCount() { return g_livePromises; }

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(RoutineCoroutine::from_promise(*this));
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine h) noexcept {
    auto& p = h.promise();
    p.finished = true;
    if (p.parent) {
        // The awaiting routine continues in this same frame.
        auto parent = p.parent;
        // Left at Child, this would make the scheduler follow the link down into the finished
        // routine.
        parent.promise().wait = WaitKind::None;
        return parent;
    }
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() noexcept {
    // A routine that throws ends there; its awaiting routine goes on, as a failed step would.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::error("Routine failed with an unknown exception");
    }
}

void beginWait(RoutinePromise& p, WaitKind kind) {
    p.wait = kind;
    // The scheduler compares this with the current frame, so every wait except EndOfFrame lasts at
    // least until the next one.
    p.waitFrame = time().frameCount();
}

} // namespace detail

std::coroutine_handle<> Routine::Awaiter::await_suspend(detail::RoutineCoroutine parent) noexcept {
    auto& pp = parent.promise();
    pp.wait = detail::WaitKind::Child;
    pp.child = child;
    child.promise().parent = parent;
    // Start the inner routine right away; if it never waits, control comes straight back.
    return child;
}

namespace {
Routine completedRoutine() { co_return; }
} // namespace
Routine completed() { return completedRoutine(); }

bool FrameAwaitable::await_ready() const noexcept {
    using detail::WaitKind;
    // The amount counts for timed waits alone; nextFrame() and endOfFrame() leave it at 0 and
    // still suspend.
    return (kind == WaitKind::Seconds || kind == WaitKind::Realtime) && amount <= 0.0;
}

void FrameAwaitable::await_suspend(detail::RoutineCoroutine h) const noexcept {
    auto& p = h.promise();
    detail::beginWait(p, kind);
    // The deadline counts from the moment of suspension: seconds(0.5) awaited at 10.0 is due at
    // 10.5.
    if (kind == detail::WaitKind::Seconds) p.waitUntil = time().timeAsDouble() + amount;
    if (kind == detail::WaitKind::Realtime) p.waitUntil = time().unscaledTime() + amount;
}

void UntilAwaitable::await_suspend(detail::RoutineCoroutine h) {
    auto& p = h.promise();
    detail::beginWait(p, detail::WaitKind::Until);
    p.predicate = std::move(predicate);
}

} // namespace engine
