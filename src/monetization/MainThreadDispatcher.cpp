#include "monetization/MainThreadDispatcher.h"

#include "engine/World.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <mutex>

namespace game {

struct MainThreadDispatcher::State {
    mutable std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
    engine::WeakRef<engine::Node> anchor;
    std::uint64_t binding = 0;  // which anchor the queue belongs to
};

namespace {

// Lives under the persistent root of the bound world. The world's queue outlives its node
// trees, so clearing the binding here (on destruction, however the node goes) always happens
// before the queue dies.
class DispatcherAnchor final : public engine::Component {
public:
    DispatcherAnchor(std::weak_ptr<MainThreadDispatcher::State> s, std::uint64_t binding)
        : state_(std::move(s)), binding_(binding) {}
    ~DispatcherAnchor() override {
        if (auto s = state_.lock()) {
            std::lock_guard lock(s->mutex);
            // An anchor left from an earlier binding does not end a newer one.
            if (s->binding == binding_) s->queue = nullptr;
        }
    }

private:
    std::weak_ptr<MainThreadDispatcher::State> state_;
    std::uint64_t binding_;
};

} // namespace

MainThreadDispatcher::MainThreadDispatcher() : state_(std::make_shared<State>()) {}

MainThreadDispatcher::~MainThreadDispatcher() { Unbind(); }

void MainThreadDispatcher::BindToCurrentWorld() {
    Unbind();
    engine::World& world = engine::World::current();
    engine::Node& anchor = world.persistentRoot().addChild("MainThreadDispatcherAnchor");
    std::lock_guard lock(state_->mutex);
    anchor.addComponent<DispatcherAnchor>(state_, ++state_->binding);
    state_->queue = &world.mainThreadQueue();
    state_->anchor = &anchor;
}

void MainThreadDispatcher::Unbind() {
    engine::Node* anchor = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        state_->queue = nullptr;
        ++state_->binding;
        anchor = state_->anchor.get();
        state_->anchor.reset();
    }
    if (anchor && engine::World::exists()) anchor->destroy();
}

void MainThreadDispatcher::Post(std::function<void()> action) const {
    std::lock_guard lock(state_->mutex);
    if (state_->queue) state_->queue->post(std::move(action));
}

} // namespace game
