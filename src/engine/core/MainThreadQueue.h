#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Actions posted from any thread run on the main thread at the start of the next frame, in
// the order they were posted. Actions posted while the queue drains wait for the next frame.
class MainThreadQueue {
public:
    void post(std::function<void()> action);
    // Frame loop only.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

} // namespace engine
