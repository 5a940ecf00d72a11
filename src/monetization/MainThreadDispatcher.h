#pragma once
#include <functional>
#include <memory>

namespace engine {
class MainThreadQueue;
}

namespace game {

// Hands actions from any thread to the main thread through the world's main-thread queue,
// the way a mobile SDK's callbacks reach the game. Bound on the main thread to the world that
// is current at that moment; the binding ends by itself when that world's node trees are torn
// down (an anchor component under its persistent root), so a report from a network thread
// that arrives during shutdown is dropped instead of touching a dead queue.
class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // Main thread; needs a world. Binding again moves to the current world.
    void BindToCurrentWorld();
    void Unbind();
    // Any thread. The action runs on the main thread at the start of the next frame, in post
    // order; dropped when not bound.
    void Post(std::function<void()> action) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace game
