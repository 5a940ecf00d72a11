#include "engine/World.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
// Every live world, newest last; the newest is the current one. Worlds may end in any order
// (a test's second world outliving its first): each leaves the stack wherever it stands.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
} // namespace

World& World::current() {
    assert(!liveWorlds().empty() && "no world");
    return *liveWorlds().back();
}
bool World::exists() { return !liveWorlds().empty(); }

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      tweens_(std::make_unique<TweenManager>()),
      scenes_(std::make_unique<SceneRegistry>()) {
    MainThread::bind();
    liveWorlds().push_back(this);
    persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
    sceneRoot_ = std::make_unique<Node>("");
}

World::~World() {
    // This world is current while it tears down (its objects' hooks reach for it), then the
    // one made before it that is still alive.
    auto& worlds = liveWorlds();
    std::erase(worlds, this);
    worlds.push_back(this);
    // Hooks first, while every object is still there; then free the trees.
    sceneRoot_->runDestroyCallbacks();
    persistentRoot_->runDestroyCallbacks();
    scheduler_.shutdown();
    sceneRoot_.reset();
    persistentRoot_.reset();
    tweens_->clear();
    std::erase(worlds, this);
}

void World::frame() {
    MainThread::check("World::frame");
    int fixedSteps = time_.beginFrame(clock_->now());
    // 1. actions queued from other threads since the last frame
    queue_->drain();
    // 2. input
    if (inputPhase) inputPhase();
    // start (once) comes before a behaviour's first fixed step as well as its first update
    auto startNew = [](Behaviour* b) {
        if (!b->started_) {
            b->started_ = true;
            b->start();
        }
    };
    // fixed-rate steps, as many as game time requires
    for (int i = 0; i < fixedSteps; ++i) {
        time_.advanceFixed();
        forEachBehaviour(startNew);
        forEachBehaviour([](Behaviour* b) {
            if (b->started_) b->fixedUpdate();
        });
    }
    // 3. start (once) and update
    forEachBehaviour(startNew);
    forEachBehaviour([](Behaviour* b) {
        if (b->started_) b->update();
    });
    // 4. routines
    scheduler_.resumeReady();
    // 5. tweens
    tweens_->advance(time_.deltaTime(), time_.unscaledDeltaTime());
    // 6. late update
    forEachBehaviour([](Behaviour* b) {
        if (b->started_) b->lateUpdate();
    });
    // 7. layout and render
    if (layoutAndRenderPhase) layoutAndRenderPhase();
    // 8. end of frame
    scheduler_.resumeEndOfFrame();
    // 9. deferred destruction, then a requested scene change
    destroyPending();
    if (!pendingScene_.empty()) replaceScene();
    input_ = FrameInput{};
}

template <typename F>
void World::forEachBehaviour(F&& f) {
    // Pending behaviours join only when no pass is running, including an outer one that called
    // this.
    if (iterating_ == 0 && !pendingBehaviours_.empty()) {
        for (Behaviour* b : pendingBehaviours_) {
            b->registryIndex_ = behaviours_.size();
            behaviours_.push_back(b);
        }
        pendingBehaviours_.clear();
    }
    ++iterating_;
    // Index loop over the length at entry: behaviours added meanwhile wait in the pending
    // list, removed ones leave a null here.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        // Tested at each behaviour's turn, so one disabled or marked for destruction earlier in
        // the same pass is already skipped.
        if (!b || b->destroyRequested() || !b->isActiveAndEnabled() || b->node().destroyRequested()) continue;
        f(b);
    }
    --iterating_;
    // Only the outermost pass closes the gaps, as shifting entries would make a running index loop
    // miss some. [a, null, c] becomes [a, c], and c's index must change from 2 to 1 for
    // unregisterBehaviour to find it.
    if (iterating_ == 0 && std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
        std::erase(behaviours_, nullptr);
        for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    }
}

void World::registerBehaviour(Behaviour* b) {
    if (b->registered_) return;
    b->registered_ = true;
    // Marks the behaviour as pending: this index fails the bounds test in unregisterBehaviour,
    // which then looks in the pending list.
    b->registryIndex_ = SIZE_MAX;
    pendingBehaviours_.push_back(b);
}

void World::unregisterBehaviour(Behaviour* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
        behaviours_[b->registryIndex_] = nullptr;
    } else {
        std::erase(pendingBehaviours_, b);
    }
}

// Nulls left by removals stay until the next pass ends, so they are not counted.
std::size_t World::behaviourCount() const {
    return pendingBehaviours_.size() +
           static_cast<std::size_t>(std::count_if(behaviours_.begin(), behaviours_.end(),
                                                  [](Behaviour* b) { return b != nullptr; }));
}

void World::requestDestroy(Node* n) {
    MainThread::check("Node::destroy");
    destroyNodes_.emplace_back(n);
}
void World::requestDestroy(Component* c) {
    MainThread::check("Component::destroy");
    destroyComponents_.emplace_back(c);
}

void World::destroyPending() {
    // Hooks may destroy more: repeat until nothing is left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // The queue is moved to a local because hooks may add requests, which would upset a loop
        // over the member itself.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& w : comps)
            if (Component* c = w.get()) c->node().removeComponentNow(c);
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& w : nodes) {
            Node* n = w.get();
            if (!n) continue;
            n->runDestroyCallbacks();
            // The node's own hooks may have led to its end, so the handle is asked again before n
            // is used.
            if (!w.get()) continue;
            if (n->parent_) {
                auto owned = n->detachFromParent();
                owned.reset();
            }
        }
    }
}

bool World::loadScene(const std::string& name) {
    MainThread::check("World::loadScene");
    if (!scenes_->has(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void World::applyPendingSceneLoad() {
    if (!pendingScene_.empty()) replaceScene();
}

void World::replaceScene() {
    // Taken and cleared first, so a loadScene call made by the builder is kept for the next
    // change.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    const SceneRegistry::Builder* builder = scenes_->get(name);
    if (!builder) return;
    SceneRegistry::Builder build = *builder;  // the builder may register scenes itself
    sceneRoot_->runDestroyCallbacks();
    sceneRoot_.reset();
    // Settles requests raised by the old scene's hooks before the new tree exists.
    destroyPending();
    sceneRoot_ = std::make_unique<Node>("");
    sceneName_ = name;
    build(*sceneRoot_);
}

void World::dontDestroyOnLoad(Node& node) {
    Node* top = &node;
    // Climbs to the ancestor directly below a root, so the whole branch moves: for A/B in the
    // scene, passing B moves A.
    while (top->parent_ && top->parent_ != sceneRoot_.get() && top->parent_ != persistentRoot_.get())
        top = top->parent_;
    // Nothing to do when the branch is already persistent or hangs under neither root.
    if (top->parent_ == persistentRoot_.get() || !top->parent_) return;
    top->setParent(*persistentRoot_);
}

// The scene's tree is searched first, so its node wins when both trees have the path.
Node* World::find(const std::string& path) const {
    if (Node* n = sceneRoot_->find(path)) return n;
    return persistentRoot_->find(path);
}

} // namespace engine
