// One-shot animations: the manager's templates and live list, the base end steps, the rays,
// the circles, the tap hint and the scale animator.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/tween/Tween.h"
#include "mascot/AnimationsManager.h"
#include "mascot/CirclesFireWorkAC.h"
#include "mascot/MascotPrefabs.h"
#include "mascot/ParticleBurst.h"
#include "mascot/RaysAC.h"
#include "mascot/ScaleAnimator.h"
#include "mascot/TapMeHintAC.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Node;
using game::AnimationsManager;
using game::AnimationTemplate;
using game::CirclesFireWorkAC;
using game::MascotPrefabs;
using game::RaysAC;
using game::TapMeHintAC;
using testing_support::TestApp;

// A canvas with an animations manager fed by the mascot's effect templates.
struct EffectsFixture : ::testing::Test {
    TestApp app;
    Node* canvas = nullptr;
    // Borrowed from the loaded scene, like canvas: null until SetUp has run, and not to be deleted
    // here.
    AnimationsManager* manager = nullptr;

    void SetUp() override {
        // The builder just describes the scene; its nodes exist after loadScene, which is why the
        // pointers are looked up below and not taken inside the lambda.
        app.world().scenes().add("Effects", [](Node& root) {
            Node& c = root.addChild("Canvas");
            c.addComponent<engine::Canvas>();
            c.addComponent<engine::CanvasScaler>();
            Node& fx = c.addChild("Effects");
            fx.rect().stretchToFill();
            fx.addComponent<AnimationsManager>().animationTemplates = MascotPrefabs::EffectTemplates();
        });
        app.loadScene("Effects");
        canvas = app.find("Canvas");
        manager = app.find("Canvas/Effects")->getComponent<AnimationsManager>();
        app.step();
    }
};

TEST_F(EffectsFixture, CreateWithoutATemplateReturnsNoneAndChangesNothing) {
    // Replaces the whole list with the rays alone, so neither the circles nor the tap hint asked
    // for below has a match.
    manager->animationTemplates = {AnimationTemplate::Of<RaysAC>([](Node& p) -> Node& { return MascotPrefabs::Rays(p); })};
    const std::size_t children = manager->node().childCount();
    EXPECT_EQ(manager->Create<CirclesFireWorkAC>(), nullptr);
    EXPECT_EQ(manager->TapMeHintAnimation(*canvas), nullptr);
    // A failed request leaves no half-built node under the manager.
    EXPECT_EQ(manager->node().childCount(), children);
    EXPECT_EQ(manager->LiveCount(), 0u);
}

TEST_F(EffectsFixture, CreateTakesTheFirstTemplateOfTheClassOrDerivedFromIt) {
    // BaseAC matches every template: the first one (the rays) is built.
    game::BaseAC* any = manager->Create<game::BaseAC>();
    ASSERT_NE(any, nullptr);
    // The static type is the base class, so a cast is needed to see which template was built.
    EXPECT_NE(dynamic_cast<RaysAC*>(any), nullptr);
    // Hidden until played.
    EXPECT_FALSE(any->node().activeSelf());
    // The effect counts from its creation, before Play. A count by class includes derived classes,
    // so these rays count as RaysAC and as BaseAC but not as circles.
    EXPECT_EQ(manager->GetIsPlayingCount<RaysAC>(), 1);
    EXPECT_EQ(manager->GetIsPlayingCount<CirclesFireWorkAC>(), 0);
    EXPECT_EQ(manager->GetIsPlayingCount<game::BaseAC>(), 1);
}

TEST_F(EffectsFixture, CirclesPlayOnceLeaveTheListWhenTheyEndAndDestroyThemselvesAfterTheDelay) {
    CirclesFireWorkAC* c = manager->Create<CirclesFireWorkAC>();
    ASSERT_NE(c, nullptr);
    Node& word = canvas->addChild("Word");
    // Half a second is 30 frames. After the end, 12 frames leave the node alive, and 30 more, 42
    // in all, take it past the delay.
    c->delayBeforeDestroy = 0.5f;
    c->Setup(word, {500, 120});
    // Setup moves the effect out of the manager's node and under the word, yet the manager still
    // counts it below.
    ASSERT_EQ(c->node().parent(), &word);
    game::ParticleBurst* burst = c->particleSystem.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->shapeScale, (engine::Vec2{500, 120}));

    int ended = 0;
    c->AddDidEndCallback([&ended] { ++ended; });
    engine::WeakRef<Node> node(&c->node());
    c->Play();
    EXPECT_TRUE(c->IsPlaying());
    app.step(6);
    EXPECT_GT(burst->ParticleCount(), 0u);
    EXPECT_EQ(manager->GetIsPlayingCount<CirclesFireWorkAC>(), 1);

    // Stepping stops as soon as the callback has been called, so the checks below see the state
    // right after the end. The effect leaves the list then, not when it is destroyed.
    ASSERT_TRUE(app.stepUntil([&] { return ended > 0; }, 200));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->GetIsPlayingCount<CirclesFireWorkAC>(), 0);
    EXPECT_EQ(manager->LiveCount(), 0u);
    // The burst can still be read through its raw pointer because the node waits for its delay
    // before it goes.
    EXPECT_EQ(burst->ParticleCount(), 0u) << "the effect's duration covers every particle";
    app.step(12);  // 0.2 s: still waiting for its delay
    EXPECT_TRUE(node);
    app.step(30);
    EXPECT_FALSE(node);
    // Destroying the node does not report the end a second time.
    EXPECT_EQ(ended, 1);
}

TEST_F(EffectsFixture, ParticlesAreBornOnTheEllipseOfTheShape) {
    Node& n = canvas->addChild("Burst");
    auto& burst = n.addComponent<game::ParticleBurst>();
    burst.count = 40;
    burst.shapeScale = {600, 100};
    // With both radii at 1 the particles are born on the outline itself and not spread inside it.
    burst.minBirthRadius = burst.maxBirthRadius = 1;
    // No frame runs between Play and the loop, so the positions read are those of birth, before
    // any movement.
    burst.Play();
    for (auto& c : n.children()) {
        engine::Vec2 p = c->anchoredPosition();
        // The equation of an ellipse with half axes 300 and 50, half of the 600 by 100 scale. The
        // point (180, 40) gives 0.36 + 0.64 = 1.
        const float e = (p.x / 300) * (p.x / 300) + (p.y / 50) * (p.y / 50);
        EXPECT_NEAR(e, 1.0f, 1e-3f) << p.x << ", " << p.y;
    }
}

TEST_F(EffectsFixture, RaysTurnOneWayForEverAndFadeBetweenFaintAndBright) {
    engine::Log::Capture log;
    RaysAC* rays = manager->Create<RaysAC>();
    ASSERT_NE(rays, nullptr);
    rays->playOnAwake = true;  // and also played by hand: it must run once, not twice
    // A speed is in hundredths of a cycle per second: 100 / 25 = 4 s for a turn, and 100 / 200 =
    // 0.5 s, or 30 frames, for a fade below.
    rays->rotateSpeed = 25;     // a turn in 4 s
    rays->changeAlphaSpeed = 200;  // a fade in 0.5 s
    rays->Play();
    Node* turning = rays->rotateTransform.get();
    Node* soft = rays->alphaTransform.get();
    ASSERT_TRUE(turning && soft);

    // The alpha at the end of each fade (a fade, a frame, the next fade): faint and bright
    // alternate.
    auto alpha = [soft] { return soft->getComponent<engine::Image>()->color.a; };
    std::vector<float> ends;
    app.step(30);
    ends.push_back(alpha());
    for (int i = 0; i < 5; ++i) {
        // 30 frames for the fade and one between two fades; with 30 the samples would slip earlier
        // by a frame each time.
        app.step(31);
        ends.push_back(alpha());
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // The first fade goes to bright, so even samples lie in the upper range and odd ones in
        // the lower.
        if (i % 2 == 0) EXPECT_TRUE(ends[i] >= 0.5f && ends[i] <= 1.0f) << i << ": " << ends[i];
        else EXPECT_TRUE(ends[i] >= 0.1f && ends[i] <= 0.5f) << i << ": " << ends[i];
    }
    EXPECT_EQ(log.countContaining("Animate rays"), 1);
    // 185 frames: three quarters of a turn and a little, clockwise.
    EXPECT_NEAR(turning->rectValue().localRotation, -277.5f, 3.0f);

    // It never ends by itself.
    app.step(300);
    EXPECT_TRUE(rays->IsPlaying());
    EXPECT_EQ(manager->GetIsPlayingCount<RaysAC>(), 1);
    // After 485 frames the rays have turned 727.5 degrees, over two full turns, so staying between
    // -360 and 0 shows that the angle starts again with each turn and does not grow.
    EXPECT_LE(turning->rectValue().localRotation, 0.0f);
    EXPECT_GE(turning->rectValue().localRotation, -360.0f);
}

TEST_F(EffectsFixture, RaysWithAZeroSpeedLogAnErrorAndStillTurn) {
    engine::Log::Capture log;
    RaysAC* rays = manager->Create<RaysAC>();
    ASSERT_NE(rays, nullptr);
    rays->rotateSpeed = 0;
    rays->Play();
    app.step(30);
    // Logged once for the Play, not once a frame. The rotation below shows that a usable speed
    // takes the place of the zero.
    EXPECT_EQ(log.countContaining("rotateSpeed must be above 0"), 1);
    EXPECT_LT(rays->rotateTransform->rectValue().localRotation, 0.0f);
}

TEST_F(EffectsFixture, TapHintPlaysAtItsTargetAndEnds) {
    Node& target = canvas->addChild("Target");
    // Anchored to the bottom left corner, so the anchored position can be compared directly with
    // the world position of the particles.
    target.rect().anchorMin = target.rect().anchorMax = {0, 0};
    target.setAnchoredPosition({300, 700});
    app.step();
    // The manager creates the hint and also starts it; no Play is called here.
    game::BaseAC* hint = manager->TapMeHintAnimation(target);
    ASSERT_NE(hint, nullptr);
    auto* tap = dynamic_cast<TapMeHintAC*>(hint);
    ASSERT_NE(tap, nullptr);
    app.step(2);
    engine::Vec2 at = tap->particles->node().worldPosition();
    EXPECT_NEAR(at.x, 300, 0.5f);
    EXPECT_NEAR(at.y, 700, 0.5f);
    EXPECT_EQ(manager->GetIsPlayingCount<TapMeHintAC>(), 1);
    ASSERT_TRUE(app.stepUntil([&] { return manager->GetIsPlayingCount<TapMeHintAC>() == 0; }, 200));
}

TEST_F(EffectsFixture, ScaleAnimatorIsNotRestartedByASecondPlayAndEndsOnItsFinishScale) {
    Node& n = canvas->addChild("Pop");
    auto& s = n.addComponent<game::ScaleAnimator>();
    s.startScale = {0, 0, 1};
    // The two axes end on different values, so a scale applied evenly to both would fail the final
    // checks.
    s.finishScale = {2, 1, 1};
    s.curve = engine::Ease::Linear;
    s.duration = 0.5f;
    s.Play();
    EXPECT_TRUE(s.IsAnimating());
    app.step(15);
    // 15 of 30 frames on a linear curve from 0 to 2 give about 1, so 0.5 leaves room for a frame
    // or two of delay.
    const float half = n.rectValue().localScale.x;
    EXPECT_GT(half, 0.5f);
    s.Play();  // ignored
    app.step(1);
    // A restart would have put the scale back near 0, well below half.
    EXPECT_GE(n.rectValue().localScale.x, half);
    ASSERT_TRUE(app.stepUntil([&] { return !s.IsAnimating(); }, 60));
    // The last step is past the end of the curve: it is held there, not run beyond it.
    EXPECT_FLOAT_EQ(n.rectValue().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(n.rectValue().localScale.y, 1.0f);

    // A zero duration lands on the finish scale at once.
    s.duration = 0;
    // A new finish scale, because the node already stands at 2 and an ignored Play would otherwise
    // look like success.
    s.finishScale = {3, 3, 1};
    s.Play();
    app.step(2);
    EXPECT_FLOAT_EQ(n.rectValue().localScale.x, 3.0f);
    EXPECT_FALSE(s.IsAnimating());

    // StopAllActions clears the mark, so the next Play runs.
    s.duration = 1;
    s.Play();
    // 3 of 60 frames: the animation is still far from its end, so the cleared mark can come just
    // from the stop.
    app.step(3);
    s.StopAllActions();
    EXPECT_FALSE(s.IsAnimating());
}

} // namespace
