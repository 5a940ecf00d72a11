#include "engine/World.h"
#include "engine/node/Component.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Node.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    app.step();
    ASSERT_FALSE(b.log.empty());
    EXPECT_EQ(b.log.front(), "start");
    EXPECT_EQ(b.log.back(), "update");
    EXPECT_NE(std::find(b.log.begin(), b.log.end(), "fixed"), b.log.end());
}
