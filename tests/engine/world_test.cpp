/*
 * Checks three rules of the engine's life cycle: which world and event system count as current
 * while instances come and go, the order of a behaviour's first callbacks, and the stop on calls
 * from a worker thread. The first test builds its worlds by hand through a helper, while the other
 * two let a TestApp own the world. FirstSteps logs its callbacks as text, so their order can be
 * read from the vector.
 */
#include "engine/World.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<engine::World> makeWorld() {
    return std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(0.05));
}

class FirstSteps : public engine::Behaviour {
public:
    std::vector<std::string> log;

protected:
    void start() override { log.push_back("start"); }
    void fixedUpdate() override { log.push_back("fixed"); }
    void update() override { log.push_back("update"); }
};

} // namespace

// Worlds and event systems may end in any order: the current one is always a live one, the
// newest, and none is left once all are gone.
TEST(World, TheCurrentWorldAndEventSystemSurviveAnyEndingOrder) {
    auto a = makeWorld();
    auto b = makeWorld();
    // The older world ends while the newer one is current, so its end must neither clear nor
    // replace b.
    a.reset();
    EXPECT_EQ(&engine::World::current(), b.get());
    auto c = makeWorld();
    b.reset();
    EXPECT_EQ(&engine::World::current(), c.get());
    c->frame();
    c.reset();
    EXPECT_FALSE(engine::World::exists());

    auto first = std::make_unique<engine::EventSystem>();
    auto second = std::make_unique<engine::EventSystem>();
    first.reset();
    EXPECT_EQ(engine::EventSystem::current(), second.get());
    auto third = std::make_unique<engine::EventSystem>();
    second.reset();
    EXPECT_EQ(engine::EventSystem::current(), third.get());
    third.reset();
    EXPECT_EQ(engine::EventSystem::current(), nullptr);
}

TEST(World, StartRunsBeforeTheFirstFixedStep) {
    testing_support::TestApp app(0.05);  // more than one fixed step (0.02 s) per frame
    app.step();
    auto& b = app.world().sceneRoot().addChild("n").addComponent<FirstSteps>();
    // This single frame must fill the log: 0.05 s covers at least two steps of 0.02 s, so a start
    // held back until update would leave "fixed" at the front.
    app.step();
    ASSERT_FALSE(b.log.empty());
    EXPECT_EQ(b.log.front(), "start");
    EXPECT_EQ(b.log.back(), "update");
    EXPECT_NE(std::find(b.log.begin(), b.log.end(), "fixed"), b.log.end());
}

// Debug builds stop a worker thread that reaches into the engine, naming the entry point.
TEST(WorldDeathTest, EngineEntryPointsStopOffTheMainThread) {
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are in debug builds only";
#endif
    // In this style each death statement runs in a re-executed copy of the test program, so
    // destroying or deactivating n there leaves this process's node untouched for the next case.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TestApp app;
    engine::Node& n = app.world().sceneRoot().addChild("n");
    engine::Signal<> signal;
    struct Case {
        const char* entryPoint;
        std::function<void()> call;
    } cases[] = {
        {"Object::Object", [&] { n.addChild("child"); }},
        {"Object::alive", [&] { EXPECT_TRUE(engine::WeakRef<engine::Node>(&n)); }},
        {"Signal::connect", [&] { engine::ScopedConnection c = signal.connect([] {}); }},
        {"Signal::emit", [&] { signal.emit(); }},
        {"TweenManager", [&] { engine::tweens().to(n, engine::TweenProperty::Rotation, 1.0f, 1.0f); }},
        {"Scheduler::start", [&] { EXPECT_FALSE(engine::scheduler().start(engine::completed())); }},
        {"Node::destroy", [&] { n.destroy(); }},
        {"Node::setActive", [&] { n.setActive(false); }},
    };
    for (const auto& c : cases) {
        // The join makes the caller wait for the call to finish; a thread object destroyed while
        // still joinable would itself terminate the process.
        auto offMain = [&] { std::thread(c.call).join(); };
        EXPECT_DEATH(offMain(), std::string(c.entryPoint) + ".* called off the main thread") << c.entryPoint;
    }
}
