/*
 * Exercises the node tree and the services around it through a headless TestApp, whose step()
 * stands for a frame. Tests build nodes under the world's scene root, change them, step, and
 * compare what was recorded before and after, because destruction, scene changes and queued
 * actions take effect in a step and not at the call. Probe records life cycle events into the
 * vector g_log points at, while Listener and Counter show whether a callback still reaches its
 * object. A test that reads events must set g_log first and clear it before its vector goes away.
 */
#include "engine/World.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Signal.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using testing_support::TestApp;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes its life cycle calls to g_log as "name.event", so a test can compare whole sequences.
// With g_log null nothing is recorded, which suits tests that only need some behaviour on a node.
class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    int updates = 0;
    // Runs inside update(), which lets a test change the tree in the middle of a frame.
    std::function<void()> onUpdate;

protected:
    void log(const char* what) {
        if (g_log) g_log->push_back(name + "." + what);
    }
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    // Updates are counted and not logged, so the expected event lists do not depend on how many
    // frames were stepped.
    void update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
};

// Listens to a signal through a scoped connection and counts calls.
class Listener : public engine::Behaviour {
public:
    // The lambda keeps a reference to calls, so the caller's counter must outlive the connection.
    Listener(engine::Signal<int>& s, int& calls) {
        conn_ = s.connect([&calls](int) { ++calls; });
    }

private:
    // Owns the connection: it is cut when the component is destroyed, with no onDestroy needed.
    engine::ScopedConnection conn_;
};

} // namespace

TEST(Node, LifeCycleOrder) {
    TestApp app;
    std::vector<std::string> log;
    g_log = &log;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    n.addComponent<Probe>("a");
    // awake and enable have already run inside addComponent; start waits for the first step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    app.step();
    EXPECT_EQ(log.back(), "a.start");
    n.setActive(false);
    EXPECT_EQ(log.back(), "a.disable");
    n.setActive(true);
    EXPECT_EQ(log.back(), "a.enable");
    n.destroy();
    EXPECT_EQ(log.back(), "a.enable") << "destruction waits for the end of the frame";
    app.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.disable", "a.enable", "a.disable",
                                             "a.destroy"}));
    g_log = nullptr;
}

// The child is active itself, but its inactive parent holds back awake, enable and updates. A
// behaviour destroyed before it ever awoke must leave no event at all, not even destroy.
TEST(Node, InactiveParentDefersAwakeAndDestroyedNeverAwokenGetsNoOnDestroy) {
    TestApp app;
    std::vector<std::string> log;
    g_log = &log;
    engine::Node& parent = app.world().sceneRoot().addChild("p");
    parent.setActive(false);
    engine::Node& child = parent.addChild("c");
    auto& probe = child.addComponent<Probe>("c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    app.step();
    EXPECT_EQ(probe.updates, 0);
    parent.setActive(true);
    // No step comes between: setActive on the parent wakes the child's behaviour during the call.
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));

    engine::Node& sleeper = app.world().sceneRoot().addChild("s");
    sleeper.setActive(false);
    sleeper.addComponent<Probe>("s");
    sleeper.destroy();
    app.step();
    // rfind with position 0 can match only at the start, so this tests that no entry begins with
    // "s.".
    for (auto& e : log) EXPECT_EQ(e.rfind("s.", 0), std::string::npos) << e;
    // The probe "c" still lives in app, and log is destroyed before app, so the pointer is cleared
    // before teardown can log through it.
    g_log = nullptr;
}

TEST(Node, BehavioursAddedDuringUpdateStartNextFrame) {
    TestApp app;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    auto& a = n.addComponent<Probe>("a");
    Probe* added = nullptr;
    // The null check makes the late node appear once only, although this runs in both frames.
    a.onUpdate = [&] {
        if (!added) added = &n.addChild("late").addComponent<Probe>("late");
    };
    app.step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->updates, 0);
    app.step();
    EXPECT_EQ(added->updates, 1);
}

TEST(Node, FindByPathAndSiblingOrder) {
    TestApp app;
    engine::Node& canvas = app.world().sceneRoot().addChild("Canvas");
    engine::Node& panel = canvas.addChild("Panel");
    panel.addChild("Title");
    panel.addChild("Button");
    // Paths start below the scene root, whose name is not part of them. A path with an unmatched
    // part gives null.
    EXPECT_EQ(app.find("Canvas/Panel/Button"), panel.child(1));
    EXPECT_EQ(app.find("Canvas/Nope"), nullptr);
    // findDeep matches a bare name further down: Title is a child of Panel, not of Canvas.
    EXPECT_EQ(canvas.findDeep("Title"), panel.child(0));
    panel.child(1)->setAsFirstSibling();
    EXPECT_EQ(panel.child(0)->name(), "Button");
    EXPECT_EQ(panel.child(0)->path(), "Canvas/Panel/Button");
}

// The first half destroys a receiver between two emits, so only emit(1) is counted. The second
// half changes the listeners from within a running emit.
TEST(Node, SignalsNeverReachADestroyedReceiver) {
    TestApp app;
    engine::Signal<int> signal;
    int calls = 0;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    n.addComponent<Listener>(signal, calls);
    signal.emit(1);
    n.destroy();
    app.step();
    signal.emit(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.listenerCount(), 0u);

    // Connections made or cut while the signal runs.
    engine::Signal<> s;
    std::vector<int> order;
    engine::Connection second;
    engine::ConnectionList held;
    held += s.connect([&] {
        order.push_back(1);
        second.disconnect();
        held += s.connect([&] { order.push_back(3); });
    });
    second = s.connect([&] { order.push_back(2); });
    // The first emit records 1, cuts the second listener before its turn, and adds a listener that
    // must not join the running emit. The next emit records 1, adds another that waits again, and
    // reaches the one added before, giving 1, 1, 3.
    s.emit();
    s.emit();
    EXPECT_EQ(order, (std::vector<int>{1, 1, 3}));
}

TEST(Node, WeakRefIsNullOnceTheTargetIsGone) {
    TestApp app;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    engine::WeakRef<engine::Node> ref(&n);
    auto& img = n.addComponent<engine::Image>();
    engine::WeakRef<engine::Image> imgRef(&img);
    EXPECT_EQ(ref.get(), &n);
    n.destroy();
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    app.step();
    EXPECT_FALSE(ref);
    // The component goes with its node, so a reference to it empties as well.
    EXPECT_FALSE(imgRef);
    // A new object in the same slot does not revive the old reference.
    engine::Node& m = app.world().sceneRoot().addChild("m");
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine::WeakRef<engine::Node>(&m).get(), &m);
}

// The copy keeps the position, the image, the child and its label text, while the Probe is left
// behind.
TEST(Node, CloneCopiesVisualsButNotBehaviours) {
    TestApp app;
    engine::Node& n = app.world().sceneRoot().addChild("tile");
    n.setAnchoredPosition({10, 20});
    auto& img = n.addComponent<engine::Image>();
    img.sprite = "ui/tile";
    img.color = engine::Color(1, 0, 0, 1);
    engine::Node& text = n.addChild("Text");
    text.addComponent<engine::Label>().setText("A");
    n.addComponent<Probe>("p");
    auto copy = n.clone();
    EXPECT_EQ(copy->anchoredPosition(), (engine::Vec2{10, 20}));
    ASSERT_NE(copy->getComponent<engine::Image>(), nullptr);
    EXPECT_EQ(copy->getComponent<engine::Image>()->sprite, "ui/tile");
    EXPECT_EQ(copy->find("Text")->getComponent<engine::Label>()->text(), "A");
    EXPECT_EQ(copy->getComponent<Probe>(), nullptr);
}

// Here anchors are fractions of the parent's rectangle, sizeDelta is added to the span between
// them, and the pivot is the point of the node that its position places.
TEST(Node, RectanglesFromAnchorsAndPivots) {
    TestApp app;
    engine::Node& root = app.world().sceneRoot().addChild("root");
    root.rect().sizeDelta = {1000, 2000};
    root.rect().pivot = {0, 0};
    engine::Node& stretch = root.addChild("stretch");
    stretch.rect().anchorMin = {0, 0};
    stretch.rect().anchorMax = {1, 0.5f};
    stretch.rect().sizeDelta = {-100, -50};
    stretch.rect().pivot = {0.5f, 0.5f};
    // Anchors span 1000 x 1000, shrunk by the size delta and centred.
    EXPECT_EQ(stretch.localRect(), (engine::Rect{50, 25, 900, 950}));
    // The anchored area is centred on (500, 500) and so is the pivot. Half of 900 x 950 taken from
    // there gives the corner (50, 25).
    EXPECT_EQ(stretch.worldPosition(), (engine::Vec2{500, 500}));
    engine::Node& corner = stretch.addChild("corner");
    corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};
    corner.rect().pivot = {1, 1};
    corner.rect().sizeDelta = {100, 40};
    corner.setAnchoredPosition({-10, -10});
    // The parent's top right corner is (950, 975). The offset puts the pivot at (940, 965), and as
    // the pivot is the node's own top right corner, subtracting 100 x 40 gives (840, 925).
    EXPECT_EQ(corner.worldRect(), (engine::Rect{840, 925, 100, 40}));
    corner.setWorldPosition({500, 500});
    EXPECT_EQ(corner.worldPosition(), (engine::Vec2{500, 500}));
}

TEST(Scene, LoadingReplacesTheSceneKeepsThePersistentRootAndLeavesNothingBehind) {
    TestApp app(engine::HeadlessBackend::kDefaultStep, false);
    int built = 0;
    // Taken before any scene is loaded, as the base for the leak check at the end.
    std::size_t nodesBefore = engine::Node::liveCount();
    app.world().scenes().add("A", [&](engine::Node& root) {
        ++built;
        engine::Node& n = root.addChild("thing");
        n.addComponent<Probe>("thing");
        engine::tweens().to(n, engine::TweenProperty::Rotation, 90.0f, 10.0f);
        // This coroutine outlives the lambda object, which is gone when the builder returns, so it
        // captures nothing and takes the node as a parameter.
        auto forever = [](engine::Node& owner) -> engine::Routine {
            for (;;) co_await engine::nextFrame();
        };
        // The routine never ends by itself, so the scheduler's count can fall to zero only because
        // its owner was unloaded.
        n.getComponent<Probe>()->startRoutine(forever(n));
        engine::Node& keep = root.addChild("keeper");
        // The first keeper moves to the persistent root and survives the change to B. A later
        // build of A would find it there and drop its own duplicate.
        if (!app.world().persistentRoot().find("keeper")) app.world().dontDestroyOnLoad(keep);
        else keep.destroy();
    });
    app.world().scenes().add("B", [](engine::Node& root) { root.addChild("b"); });
    app.loadScene("A");
    app.step(2);
    EXPECT_NE(app.find("thing"), nullptr);
    EXPECT_EQ(app.world().scheduler().activeCount(), 1u);
    EXPECT_TRUE(app.world().loadScene("B"));
    EXPECT_NE(app.find("thing"), nullptr) << "the change happens at the end of the frame";
    app.step();
    EXPECT_EQ(app.world().sceneName(), "B");
    EXPECT_EQ(app.find("thing"), nullptr);
    EXPECT_NE(app.find("keeper"), nullptr);
    EXPECT_EQ(app.world().scheduler().activeCount(), 0u);
    app.step();
    EXPECT_EQ(engine::tweens().activeCount(), 0u);
    EXPECT_EQ(engine::detail::RoutinePromise::liveCount(), 0u);
    EXPECT_EQ(app.world().behaviourCount(), 0u);
    // Scene root of B, its one node, and the kept one on top of what the world started with.
    EXPECT_EQ(engine::Node::liveCount(), nodesBefore + 2);
    EXPECT_FALSE(app.world().loadScene("Nowhere"));
    // A failed load reports false and does not run the builder of A again.
    EXPECT_EQ(built, 1);
}

TEST(MainThreadQueue, ActionsFromOtherThreadsRunInTheNextFrameInOrder) {
    TestApp app;
    std::vector<int> got;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) engine::mainThreadQueue().post([&got, i] { got.push_back(i); });
    });
    // Joining first means all 100 posts are queued before the step, and a single posting thread
    // makes their order definite.
    t.join();
    EXPECT_TRUE(got.empty());
    app.step();
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
    // Posted while draining: waits for the frame after.
    engine::mainThreadQueue().post([&] { engine::mainThreadQueue().post([&] { got.push_back(-1); }); });
    app.step();
    // This step ran only the outer action, which queued the inner one, so the size has not
    // changed.
    EXPECT_EQ(got.size(), 100u);
    app.step();
    EXPECT_EQ(got.back(), -1);
}

namespace {
// Gives the bound callbacks a total to change, through a member function or directly.
class Counter : public engine::Behaviour {
public:
    int total = 0;
    void add(int n) { total += n; }
};
} // namespace

// A bound callback runs on its object while it lives and does nothing once it is gone, even
// when the object's memory is reused by another of its kind.
TEST(Node, BindWeakCallsOnlyALivingTarget) {
    TestApp app;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    auto& counter = n.addComponent<Counter>();
    std::function<void(int)> byMember = engine::bindWeak(&counter, &Counter::add);
    std::function<void()> withBound = engine::bindWeak(&counter, &Counter::add, 10);
    std::function<void(int)> byLambda = engine::bindWeak(&counter, [](Counter& c, int n) { c.total += 2 * n; });
    byMember(1);
    withBound();
    byLambda(3);
    // 1 from the member, 10 from the argument bound in advance, and 2 * 3 from the lambda make 17.
    EXPECT_EQ(counter.total, 17);
    n.destroy();
    app.step();
    engine::Node& again = app.world().sceneRoot().addChild("again");
    auto& fresh = again.addComponent<Counter>();
    byMember(1);
    withBound();
    byLambda(3);
    // The old callbacks must not touch the new Counter, even if it sits at the old address.
    EXPECT_EQ(fresh.total, 0);
}
