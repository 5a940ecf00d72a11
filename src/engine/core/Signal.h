#pragma once
#include "engine/core/MainThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SignalSlotState {
    bool connected = true;
};
} // namespace detail

// A handle to one listener of a Signal. Copyable; disconnect() is idempotent and safe after the
// signal itself is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<detail::SignalSlotState> s) : state_(std::move(s)) {}
    void disconnect() {
        if (state_) state_->connected = false;
        state_.reset();
    }
    bool connected() const { return state_ && state_->connected; }

private:
    std::shared_ptr<detail::SignalSlotState> state_;
};

// Disconnects on destruction: a component keeps these so that no call reaches it after death.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}  // NOLINT: implicit on purpose
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = Connection(); }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::move(o.c_);
            o.c_ = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.disconnect(); }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

// A list of scoped connections, for components that listen to several signals.
class ConnectionList {
public:
    void add(Connection c) { list_.emplace_back(std::move(c)); }
    ConnectionList& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }

private:
    std::vector<ScopedConnection> list_;
};

// Multicast event. Listeners run in the order they were connected. A listener connected during
// an emit is not called by that emit; one disconnected during an emit is not called after that
// point. Main thread only.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (auto& s : slots_) s.state->connected = false;
        // A listener may destroy the signal's owner in the middle of an emit: tell every emit
        // still on the stack to return without touching this object again.
        for (EmitFrame* f = emitTop_; f; f = f->outer) f->signalGone = true;
    }

    // Keep the result in a holder owned by the listener (ScopedConnection, ConnectionList):
    // a dropped connection can never be cut, and calls reach the listener for as long as the
    // signal lives.
    [[nodiscard]] Connection connect(Handler h) {
        MainThread::check("Signal::connect");
        auto st = std::make_shared<detail::SignalSlotState>();
        slots_.push_back({st, std::move(h)});
        return Connection(st);
    }

    void emit(Args... args) {
        // Index loop over a snapshot length: appends during emit are skipped, removals are
        // deferred until the outermost emit is done.
        MainThread::check("Signal::emit");
        const std::size_t n = slots_.size();
        EmitFrame frame{emitTop_};
        emitTop_ = &frame;
        ++emitting_;
        for (std::size_t i = 0; i < n; ++i) {
            if (!slots_[i].state->connected) continue;
            // Copy: the handler may disconnect itself and the slot list may grow meanwhile.
            Handler h = slots_[i].handler;
            h(args...);
            if (frame.signalGone) return;
        }
        emitTop_ = frame.outer;
        --emitting_;
        if (emitting_ == 0) compact();
    }
    void operator()(Args... args) { emit(std::forward<Args>(args)...); }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& s : slots_)
            if (s.state->connected) ++n;
        return n;
    }
    bool empty() const { return listenerCount() == 0; }
    void disconnectAll() {
        for (auto& s : slots_) s.state->connected = false;
        if (emitting_ == 0) slots_.clear();
    }

private:
    struct Slot {
        std::shared_ptr<detail::SignalSlotState> state;
        Handler handler;
    };
    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.state->connected; });
    }
    // One per emit on the stack, innermost first; lives in the emit's own frame.
    struct EmitFrame {
        EmitFrame* outer = nullptr;
        bool signalGone = false;
    };
    std::vector<Slot> slots_;
    int emitting_ = 0;
    EmitFrame* emitTop_ = nullptr;
};

} // namespace engine
