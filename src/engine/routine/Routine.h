#pragma once
// Resumable routines: C++20 coroutines advanced once per frame by the Scheduler.
//
//   engine::Routine Thing::run() {
//       co_await engine::nextFrame();
//       co_await engine::seconds(0.5f);      // scaled game time
//       co_await engine::until([this] { return ready; });
//       co_await otherRoutine();             // resumes in the frame the inner one completes
//   }
//
// A step that completes at once takes no frame: awaiting a routine that never suspends, an
// until() whose condition already holds, or seconds(0) continues immediately.
//
// GCC 12 has faults around temporaries and lambdas inside co_await expressions: keep awaited
// expressions simple (name a local first) and never capture by reference into a routine that
// may outlive the caller.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Child };

struct RoutinePromise {
    RoutinePromise();
    ~RoutinePromise();

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitKind wait = WaitKind::None;
    std::int64_t waitFrame = 0;  // frame in which the wait began
    double waitUntil = 0.0;
    std::function<bool()> predicate;
    std::coroutine_handle<RoutinePromise> child;   // awaited routine, owned by the awaiter
    std::coroutine_handle<RoutinePromise> parent;  // resumed when this one completes
    bool finished = false;

    static std::size_t liveCount();
};

using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Marks the awaiting routine's wait; shared by the awaitables below.
void beginWait(RoutinePromise& p, WaitKind kind);

} // namespace detail

// Owns one coroutine frame. Move-only; destroying a Routine that has not been handed to the
// scheduler or awaited destroys its frame unrun.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    detail::RoutineCoroutine release() { return std::exchange(h_, {}); }

    struct Awaiter {
        detail::RoutineCoroutine child;
        Awaiter(detail::RoutineCoroutine c) : child(c) {}
        Awaiter(Awaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter(release()); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    detail::RoutineCoroutine h_;
};

// A routine that completes at once (for optional steps and default implementations).
Routine completed();

struct FrameAwaitable {
    detail::WaitKind kind;
    double amount = 0.0;
    bool await_ready() const noexcept;
    void await_suspend(detail::RoutineCoroutine h) const noexcept;
    void await_resume() const noexcept {}
};

struct UntilAwaitable {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline FrameAwaitable nextFrame() { return {detail::WaitKind::NextFrame}; }
// Resumes once this much scaled game time has passed (not before the next frame); <= 0 is no wait.
inline FrameAwaitable seconds(float t) { return {detail::WaitKind::Seconds, t}; }
// Same in unscaled time (ignores the time scale).
inline FrameAwaitable realtimeSeconds(float t) { return {detail::WaitKind::Realtime, t}; }
// Resumes after rendering of this frame (or of the next one when awaited at that point).
inline FrameAwaitable endOfFrame() { return {detail::WaitKind::EndOfFrame}; }
// Checks at once, then once per frame.
inline UntilAwaitable until(std::function<bool()> predicate) { return {std::move(predicate)}; }

} // namespace engine
