#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct Owner {
    engine::Signal<int> changed;
};
} // namespace

// Listeners may destroy the signal's owner, connect and disconnect while it is emitting.
TEST(Signal, ListenersThatChangeOrDestroyTheSignalMidEmit) {
    auto owner = std::make_unique<Owner>();
    std::vector<engine::ScopedConnection> held;
    std::vector<int> calls;
    engine::Connection later;
    held.emplace_back(owner->changed.connect([&](int v) {
        calls.push_back(1);
        later.disconnect();  // not called by this emit
        for (int i = 0; i < 50; ++i) held.emplace_back(owner->changed.connect([&](int) { calls.push_back(9); }));
    }));
    later = owner->changed.connect([&](int) { calls.push_back(2); });
    owner->changed.emit(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(owner->changed.listenerCount(), 51u);
    held.clear();
    EXPECT_TRUE(owner->changed.empty());

    // A nested emit, then a listener that destroys the owner: nothing runs after it.
    calls.clear();
    bool nested = false;
    held.emplace_back(owner->changed.connect([&](int v) {
        calls.push_back(v);
        if (!nested) {
            nested = true;
            owner->changed.emit(v + 10);
        } else {
            owner.reset();
        }
    }));
    held.emplace_back(owner->changed.connect([&](int v) { calls.push_back(-v); }));
    owner->changed.emit(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 11}));
    EXPECT_EQ(owner, nullptr);
    held.clear();  // disconnecting after the signal is gone is safe
}
