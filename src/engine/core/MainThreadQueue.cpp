/*
 * Posted actions gather in a locked vector that drain() takes whole.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(actions_);
    }
    // Runs after the lock is released, so an action may itself call post() without deadlocking.
    for (auto& a : batch) a();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

} // namespace engine
