// Timer: one wait of game time per start, cancelled by stop and reset, restarted by a reset
// only while looping.
#include "play/Timer.h"

#include "engine/World.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace {

class TimerTest : public ::testing::Test {
protected:
    // A scene of its own: the startup scene moves on to the game once it is done.
    void SetUp() override {
        app.world().scenes().add("TimerTestScene", [](engine::Node&) {});
        app.loadScene("TimerTestScene");
    }
    // Frames of 0.1 s until the timer has fired `count` times, at most `frames`.
    int framesUntilFired(int count, int frames) {
        for (int f = 1; f <= frames; ++f) {
            app.step();
            if (fired >= count) return f;
        }
        return -1;
    }
    testing_support::TestApp app{0.1};
    int fired = 0;
};

} // namespace

TEST_F(TimerTest, FiresOnceAfterItsTimeAndNeverRestartsByItself) {
    game::Timer& timer = game::Timer::Create(0.5f, [this] { ++fired; });
    EXPECT_EQ(timer.node().name(), "timer");
    EXPECT_EQ(timer.node().parent(), &app.world().sceneRoot());
    timer.SetLoop(true);
    app.step(10);
    EXPECT_EQ(fired, 0) << "not started";

    timer.StartTimer();
    EXPECT_EQ(framesUntilFired(1, 20), 5);
    app.step(20);
    EXPECT_EQ(fired, 1) << "a looping timer still waits for a reset";

    timer.ResetTimer();
    EXPECT_EQ(framesUntilFired(2, 20), 5);
}

TEST_F(TimerTest, StopAndANonLoopingResetCancelEveryWait) {
    game::Timer& timer = game::Timer::Create(0.3f, [this] { ++fired; });
    timer.StartTimer();
    timer.StartTimer();
    app.step(2);
    timer.StopTimer();
    app.step(10);
    EXPECT_EQ(fired, 0);

    timer.StartTimer();
    app.step(2);
    timer.ResetTimer();
    app.step(10);
    EXPECT_EQ(fired, 0) << "not looping: reset stops and does not fire";

    // A callback may reset its own timer to run again.
    timer.SetLoop(true);
    timer.Setup(0.2f, [&] {
        ++fired;
        if (fired < 3) timer.ResetTimer();
    });
    timer.StartTimer();
    app.step(20);
    EXPECT_EQ(fired, 3);
}
