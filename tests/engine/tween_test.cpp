/*
 * Checks easing curves as plain functions, then runs tweens on real nodes in a test app whose
 * frame length is fixed, so that elapsed time follows from the number of steps. A tween test adds
 * nodes under the scene root, starts tweens on them through the shared manager, steps frames, and
 * reads back node values, callback counts and the number of tweens still active. Callbacks write
 * to the test's locals by reference. The first frame of an app has no delta, so step counts leave
 * room for it. The reduced motion flag is static and outlives an app, so the test that sets it
 * must clear it.
 */
#include "engine/World.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "support/Numbered.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::TweenEnd;
using engine::TweenProperty;
using testing_support::TestApp;

TEST(Ease, EveryEaseStartsAtZeroAndReachesItsEnd) {
    // Casting the index relies on the eases being numbered from 0 without gaps.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(engine::evaluate(e, 0.0f), 0.0f, 1e-5f) << engine::easeName(e);
        EXPECT_NEAR(engine::evaluate(e, 1.0f), 1.0f, 1e-5f) << engine::easeName(e);
        // Just inside the ends the formulas themselves must be close to the ends too.
        EXPECT_NEAR(engine::evaluate(e, 1e-4f), 0.0f, 2e-2f) << engine::easeName(e);
        // The wider tolerance allows for steep curves, yet still catches a formula that misses its
        // end and is hidden by exact handling of 0 and 1.
        EXPECT_NEAR(engine::evaluate(e, 1.0f - 1e-4f), 1.0f, 2e-2f) << engine::easeName(e);
    }
    // A few known midpoints.
    EXPECT_NEAR(engine::evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-5f);
    // 0.5 squared.
    EXPECT_NEAR(engine::evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-5f);
    EXPECT_GT(engine::evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
}

TEST(Tween, EveryEaseReachesTheEndValueOnANode) {
    TestApp app(0.02);
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // One node per ease, so no two tweens write to the same position.
        engine::Node& n = app.world().sceneRoot().addChild(testing_support::numbered("n", i));
        n.setAnchoredPosition({0, 0});
        engine::tweens().to(n, TweenProperty::AnchoredPosition, engine::Vec2{100, -50}, 0.3f).ease(static_cast<Ease>(i));
    }
    // 0.3 s is 15 frames of 0.02 s; twenty leave a margin for the first frame and for rounding.
    app.step(20);
    for (int i = 0; i < engine::kEaseCount; ++i) {
        auto* n = app.world().sceneRoot().find(testing_support::numbered("n", i));
        // Compared without a loose tolerance: even an ease that overshoots must leave the end
        // value itself on the node.
        EXPECT_FLOAT_EQ(n->anchoredPosition().x, 100.0f) << engine::easeName(static_cast<Ease>(i));
        EXPECT_FLOAT_EQ(n->anchoredPosition().y, -50.0f);
    }
    EXPECT_EQ(engine::tweens().activeCount(), 0u);
}

TEST(Tween, DelayLoopsAndCompletion) {
    TestApp app(0.1);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    int completed = 0;
    engine::tweens().to(n, TweenProperty::Rotation, 90.0f, 0.5f).delay(0.3f).onComplete([&] { ++completed; });
    // Three frames bring 0.2 s at most, as the first has no delta, which is short of the 0.3 s
    // delay. The eight after them pass the 0.8 s that delay and duration take together.
    app.step(3);
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 0.0f);  // still in the delay
    app.step(8);
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 90.0f);
    EXPECT_EQ(completed, 1);

    // A yoyo of two plays ends where it began; an endless loop never completes.
    engine::Node& m = app.world().sceneRoot().addChild("m");
    // Two plays of 0.2 s go from scale 1 to 2 and back, well within the ten frames of 0.1 s below.
    engine::tweens().to(m, TweenProperty::LocalScale, engine::Vec3{2, 2, 1}, 0.2f).loops(2, engine::LoopType::Yoyo);
    auto endless = engine::tweens().to(m, TweenProperty::Rotation, 45.0f, 0.2f).loops(-1).onComplete([&] { ++completed; });
    app.step(10);
    EXPECT_FLOAT_EQ(m.rectValue().localScale.x, 1.0f);
    EXPECT_TRUE(endless.active());
    // The endless tween shares this counter, so a completion of its own would show here as 2.
    EXPECT_EQ(completed, 1);
}

TEST(Tween, KillFinishRunsCallbacksAndDropDoesNot) {
    TestApp app(0.02);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    int completed = 0;
    engine::tweens().to(n, TweenProperty::AnchoredPosition, engine::Vec2{10, 0}, 1.0f).onComplete([&] { ++completed; });
    engine::tweens().to(n, TweenProperty::Rotation, 30.0f, 1.0f).onComplete([&] { ++completed; });
    app.step(5);
    // Both tweens are at most a tenth of the way through. Finish puts their end values on the node
    // and runs their completions before it returns, with no frame needed; the result is how many
    // were ended.
    EXPECT_EQ(engine::tweens().kill(n, TweenEnd::Finish), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(n.anchoredPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 30.0f);

    engine::tweens().to(n, TweenProperty::AnchoredPosition, engine::Vec2{50, 0}, 1.0f).onComplete([&] { ++completed; });
    app.step(5);
    float where = n.anchoredPosition().x;
    EXPECT_EQ(engine::tweens().kill(n, TweenEnd::Drop), 1);
    // Two seconds, twice the tween's length: one that had survived the kill would have moved the
    // node and completed by now.
    app.step(100);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(n.anchoredPosition().x, where);
    EXPECT_FALSE(engine::tweens().isTweening(n));
}

TEST(Tween, ADestroyedTargetsTweenNeverFires) {
    TestApp app(0.02);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    int calls = 0, updates = 0;
    engine::tweens().to(n, TweenProperty::Alpha, 0.0f, 0.2f).onComplete([&] { ++calls; }).onUpdate([&](float) { ++updates; });
    engine::tweens().delayedCall(n, 0.1f, [&] { ++calls; });
    n.destroy();
    app.step();  // the node lives to the end of this frame
    // How many updates run in the dying frame is left open; what matters is that the number stops
    // growing once the node is gone.
    int updatesWhileAlive = updates;
    // 0.6 s, past both the 0.2 s tween and the 0.1 s delayed call.
    app.step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(updates, updatesWhileAlive);
    EXPECT_EQ(engine::tweens().activeCount(), 0u);
}

TEST(Tween, AlphaGoesToTheCanvasGroupElseTheGraphic) {
    TestApp app(0.05);
    engine::Node& a = app.world().sceneRoot().addChild("a");
    auto& img = a.addComponent<engine::Image>();
    engine::Node& b = app.world().sceneRoot().addChild("b");
    b.addComponent<engine::Image>();
    auto& group = b.addComponent<engine::CanvasGroup>();
    engine::tweens().to(a, TweenProperty::Alpha, 0.25f, 0.1f);
    engine::tweens().to(b, TweenProperty::Alpha, 0.5f, 0.1f);
    float values[2] = {};
    // A value tween is tied to a node but hands its numbers to the callback, so it runs beside the
    // alpha tween on the same node.
    engine::tweens().value(a, 0.0f, 10.0f, 0.1f, [&](float v) { values[0] = v; }).ease(Ease::OutQuad);
    app.step(4);
    EXPECT_FLOAT_EQ(img.color.a, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    // The group took the fade, so the image beside it keeps its own alpha. Changing both would
    // fade the picture twice.
    EXPECT_FLOAT_EQ(b.getComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(values[0], 10.0f);
}

TEST(Tween, TweensStartedFromACallbackRunFromTheNextFrame) {
    TestApp app(0.1);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    engine::tweens().to(n, TweenProperty::Rotation, 10.0f, 0.1f).onComplete([&] {
        // Its 0.1 s is one whole frame. Were it advanced in the frame that starts it, the rotation
        // would already be 20 at the first check below.
        engine::tweens().to(n, TweenProperty::Rotation, 20.0f, 0.1f);
    });
    app.step(2);  // first one completes in frame 2 (the first frame has no delta)
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 10.0f);
    app.step(1);
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 20.0f);
}

// Callbacks may start and kill tweens while the manager is in the middle of finishing one: the
// record being finished must stay valid (a growing list once moved it under the caller).
TEST(Tween, CallbacksThatStartAndKillTweensLeaveTheCallerSound) {
    TestApp app(0.05);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    engine::Node& other = app.world().sceneRoot().addChild("other");
    int completed = 0;
    auto spawnMany = [&] {
        ++completed;
        // Enough new records to make a growing list move its storage. They sit on the other node,
        // so ending tweens on n does not touch them.
        for (int i = 0; i < 64; ++i) engine::tweens().to(other, TweenProperty::Rotation, float(i), 1.0f);
    };

    // Killed from outside a frame, and again from inside one on a tween made in that frame.
    engine::tweens().to(n, TweenProperty::Rotation, 30.0f, 1.0f).onComplete(spawnMany).kill(TweenEnd::Finish);
    // No frame has been stepped yet: finishing wrote the end value directly.
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 30.0f);
    // A call with no delay still waits for a frame, which puts the start and the kill inside the
    // manager's own pass.
    engine::tweens().delayedCall(n, 0.0f, [&] {
        engine::tweens().to(n, TweenProperty::Rotation, 60.0f, 1.0f).onComplete(spawnMany).kill(TweenEnd::Finish);
    });
    app.step(2);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(n.rectValue().localRotation, 60.0f);

    // An update callback that finishes its own tween: the completion runs once.
    engine::TweenHandle self;
    // The callback captures self by reference, and no update runs until the step below, by which
    // time the handle has been assigned.
    self = engine::tweens().to(n, TweenProperty::AnchoredPosition, engine::Vec2{40, 0}, 1.0f)
               .onUpdate([&](float) { self.kill(TweenEnd::Finish); })
               .onComplete([&] { ++completed; });
    app.step(3);
    EXPECT_EQ(completed, 3);
    EXPECT_FLOAT_EQ(n.anchoredPosition().x, 40.0f);
    EXPECT_FALSE(self.active());
    // Two batches of 64, still running after five frames of their 1 s. Tweens of the same property
    // on one node do not replace each other.
    EXPECT_EQ(engine::tweens().kill(other, TweenEnd::Drop), 128);
}

TEST(Tween, KillingATargetSparesTheTweenItsCompletionRestarts) {
    TestApp app(0.05);
    engine::Node& n = app.world().sceneRoot().addChild("n");
    int plays = 0;
    // A pulse that starts itself again when it completes (bounded, so a fault cannot hang).
    std::function<void()> pulse = [&] {
        if (++plays > 5) return;
        engine::tweens().to(n, TweenProperty::LocalScale, engine::Vec3{1.2f, 1.2f, 1}, 0.5f).onComplete(pulse);
    };
    pulse();
    // The first play's completion calls pulse, which starts a second tween while the kill is under
    // way. The kill counts and ends just the one it found, so plays stops at 2 and the new tween
    // stays active.
    EXPECT_EQ(engine::tweens().kill(n, TweenEnd::Finish), 1);
    EXPECT_EQ(plays, 2);
    EXPECT_TRUE(engine::tweens().isTweening(n));
}

// Reduced motion, as the settings switch sets it: nothing moves, yet every flow that waits on an
// animation's end still gets it, and timers keep their time.
TEST(Tween, ReducedMotionEndsMovesAtOnceHoldsLoopsAndKeepsDelays) {
    TestApp app(0.02);
    // Set before the tweens start, and cleared on the last line because it would otherwise reach
    // the tests that follow.
    engine::TweenManager::reduceMotion = true;
    struct Case {
        const char* name;
        int loops;
        engine::LoopType type;
        // A restart loop ends on the target, 100. Two yoyo plays end back at 0, and an endless
        // loop is held at its start, also 0.
        float endX;  // where the node is after one frame
    };
    const Case cases[] = {
        {"once", 1, engine::LoopType::Restart, 100},
        {"three restarts", 3, engine::LoopType::Restart, 100},
        {"there and back", 2, engine::LoopType::Yoyo, 0},
        {"endless pulse", -1, engine::LoopType::Yoyo, 0},
    };
    int completed = 0;
    for (const Case& c : cases) {
        engine::Node& n = app.world().sceneRoot().addChild(c.name);
        n.setAnchoredPosition({0, 0});
        // At 2 s a play, being at the end after one frame can come from the flag alone, not from
        // elapsed time.
        engine::tweens()
            .to(n, TweenProperty::AnchoredPosition, engine::Vec2{100, 0}, 2.0f)
            .loops(c.loops, c.type)
            .onComplete([&completed] { ++completed; });
    }
    bool called = false;
    engine::tweens().delayedCall(app.world().sceneRoot(), 0.5f, [&called] { called = true; });
    app.step(1);
    for (const Case& c : cases) EXPECT_NEAR(app.find(c.name)->anchoredPosition().x, c.endX, 1e-3f) << c.name;
    EXPECT_EQ(completed, 3) << "every finite tween completed on its first frame";
    EXPECT_FALSE(called) << "a delayed call is not motion";
    // Another 0.6 s takes the delayed call past its 0.5 s.
    app.step(30);
    EXPECT_TRUE(called);
    EXPECT_NEAR(app.find("endless pulse")->anchoredPosition().x, 0, 1e-3f) << "an endless loop holds still";
    engine::TweenManager::reduceMotion = false;
}
