// The single curve and the line, the two movers that carry an object along a spline (by time
// and at an even speed), and the debug line drawer.
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "map/LineDrawer.h"
#include "map/ParallaxController.h"
#include "map/SplineFollower.h"
#include "map/ZRBezier.h"
#include "map/ZRBezierCurve.h"
#include "map/ZRBezierSpline.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using game::ControlPointMode;

namespace {

// Each axis is compared on its own, with 0.01 allowed by default.
void expectNear(Vec2 a, Vec2 b, float tolerance = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// A path under a canvas and an object to move along it, 0.05 s frames.
struct Movers : ::testing::Test {
    // The raw pointers below point into this app's world. The fixture is made anew for each test,
    // so they are set again in SetUp.
    testing_support::TestApp app;
    Node* canvas = nullptr;
    game::ZRBezierSpline* spline = nullptr;
    Node* walker = nullptr;

    void SetUp() override {
        // Twenty steps make one second, and the frame counts in the timed tests are worked out
        // from that.
        app.backend().setStep(0.05);
        canvas = &app.world().sceneRoot().addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::CanvasScaler>();
        Node& path = canvas->addChild("Path");
        // The path stands away from the canvas's own origin, so a follower that mixed up local and
        // world positions would end up 100 off.
        path.rect().anchoredPosition = {100, 0};
        spline = &path.addComponent<game::ZRBezierSpline>();
        walker = &canvas->addChild("Walker");
        app.step();  // laid out: world positions hold from here on
    }
    // A straight path along x from 0 to 300 whose first curve is short (30) and second long (270).
    void unevenLine() {
        // The seven points are two curves that share the point at 30. Within each curve the points
        // are evenly spaced, so x grows evenly with progress: 0 to 0.5 covers 30 units and 0.5 to
        // 1 covers 270.
        spline->points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {120, 0, 0}, {210, 0, 0}, {300, 0, 0}};
        // One mode for each joint, which are points 0, 3 and 6.
        spline->modes.assign(3, ControlPointMode::Free);
    }
};

} // namespace

TEST(ZRBezierCurveShape, ResetsToItsDefaultAndAnswersInWorldSpace) {
    testing_support::TestApp app;
    Node& owner = app.world().sceneRoot().addChild("Root").addChild("Curve");
    // The offset and the scale of 2 tell the transforms apart: points must take both, velocities
    // only the scale.
    owner.rect().anchoredPosition = {10, 20};
    owner.rect().localScale = {2, 2, 1};
    auto& curve = owner.addComponent<game::ZRBezierCurve>();
    EXPECT_EQ(curve.points[0], (Vec3{1, 0, 0}));
    EXPECT_EQ(curve.points[3], (Vec3{4, 0, 0}));
    curve.points = {Vec3{0, 0, 1}, {0, 3, 1}, {3, 3, 1}, {3, 0, 1}};
    // The expected point is worked out in the curve's own space, (1.5, 2.25) at the middle, and
    // then taken to world space through the owner.
    const Vec3 local = game::ZRBezier::GetPoint(curve.points[0], curve.points[1], curve.points[2], curve.points[3], 0.5f);
    expectNear(curve.GetPoint(0.5f).xy(), owner.localToWorld(local.xy()));
    EXPECT_FLOAT_EQ(curve.GetPoint(0.5f).z, 1);
    // The slope at the start is three times the first handle's offset, 3 * (0, 3) = (0, 9), and
    // the owner's scale doubles it to 18.
    expectNear(curve.GetVelocity(0).xy(), {0, 18});  // scaled, not moved
    expectNear(curve.GetDirection(0).xy(), {0, 1});
    // With all four points in one place the velocity is zero, and normalising it must give a zero
    // vector, not a division by zero.
    curve.points = {Vec3{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}};
    EXPECT_EQ(curve.GetDirection(0.4f), Vec3{}) << "a point has no direction";

    auto& line = owner.addComponent<game::ZRLine>();
    EXPECT_EQ(line.points[0], (Vec3{1, 0, 0}));
    EXPECT_EQ(line.points[1], (Vec3{2, 0, 0}));
}

TEST_F(Movers, TheTimedFollowerCrossesThePathInItsDurationAndFinishesOnce) {
    unevenLine();
    auto& f = walker->addComponent<game::SplineFollower>();
    f.spline = spline;
    f.duration = 1.0f;
    int marks = 0;
    // The follower calls this to make a trace mark. Ten moving frames are expected to leave ten
    // marks.
    f.traceTemplate = [&marks](Node& parent) -> Node& {
        ++marks;
        return parent.addChild("Trace");
    };
    app.step(3);
    EXPECT_TRUE(f.finished) << "nothing moves before StartMoving";
    int done = 0;
    f.StartMoving([&] { ++done; });
    // Ten frames of 0.05 s are half of the one second duration.
    app.step(10);
    EXPECT_NEAR(f.progress, 0.5f, 1e-4f);
    expectNear(walker->worldPosition(), spline->GetPoint(0.5f).xy());
    EXPECT_NEAR(walker->worldPosition().x, spline->GetPoint(0).x + 30, 0.1f) << "half the time is the joint, whatever the lengths";
    EXPECT_EQ(marks, 10);
    // The newest mark is the canvas's last child, and it stands where the walker is after this
    // frame's move, not before it.
    Node* lastMark = canvas->children().back().get();
    expectNear(lastMark->worldPosition(), walker->worldPosition());

    f.PauseMovement(true);
    // Unpaused, these five frames would have brought the progress to 0.75.
    app.step(5);
    EXPECT_NEAR(f.progress, 0.5f, 1e-4f);
    f.PauseMovement(false);
    // Ten frames would complete the path. The other ten show that the callback does not run again.
    app.step(20);
    EXPECT_TRUE(f.finished);
    EXPECT_EQ(done, 1);
    expectNear(walker->worldPosition(), spline->GetPoint(0).xy() + Vec2{300, 0});
}

TEST_F(Movers, FacingTheMoveTurnsTheObjectLeftOrRight) {
    // Out to the right and back to the left.
    spline->points = {{0, 0, 0}, {100, 50, 0}, {200, 50, 0}, {300, 0, 0}, {200, -50, 0}, {100, -50, 0}, {0, 0, 0}};
    spline->modes.assign(3, ControlPointMode::Free);
    // A scale other than 1 shows that turning changes only the sign of x and keeps the size.
    walker->rect().localScale = {1.5f, 1.5f, 1};
    auto& f = walker->addComponent<game::SplineFollower>();
    f.spline = spline;
    f.duration = 2.0f;
    f.faceMoveDirection = true;
    f.StartMoving({});
    // Five of the forty frames give a progress of 0.125, on the curve that goes right.
    app.step(5);
    EXPECT_FLOAT_EQ(walker->rectValue().localScale.x, 1.5f);
    // Now 25 of forty, 0.625: past the joint at 0.5 and on the way back to the left.
    app.step(20);
    EXPECT_FLOAT_EQ(walker->rectValue().localScale.x, -1.5f) << "turned, its size kept";
    EXPECT_FLOAT_EQ(walker->rectValue().localScale.y, 1.5f);
}

TEST_F(Movers, TheEvenFollowerCorrectsItsRateByATenthEachFrameAndKeepsAnEvenPace) {
    unevenLine();
    auto& f = walker->addComponent<game::SplineLinearFollower>();
    f.spline = spline;
    f.speed = 120;  // a target step of 2 per frame
    // The walker is put on the path's start first, so that the first step is not a jump from where
    // SetUp left it.
    walker->setWorldPosition(spline->GetPoint(0).xy());
    int done = 0;
    f.StartMoving([&] { ++done; });
    EXPECT_FLOAT_EQ(f.speedFactor, 1.2f);
    EXPECT_FLOAT_EQ(f.targetStepSize, 2.0f);

    // Samples are taken well inside each curve. Past the joint the same rate gives steps nine
    // times too long, about 18 units, and cutting a tenth per frame needs about 21 frames and 160
    // units to undo that. The pace has therefore settled near 190, before sampling starts at 220.
    std::vector<float> shortCurve, longCurve;
    // About 150 steps of 2 cover the 300 units. The cap only keeps a walker that never arrives
    // from hanging the test, and the check on done then fails.
    for (int frame = 0; frame < 2000 && !f.finished; ++frame) {
        // Read before the step, because the step itself corrects the factor.
        const float factor = f.speedFactor;
        app.step();
        if (f.finished) break;
        // Every frame: short of the target, a tenth faster; else a tenth slower.
        EXPECT_FLOAT_EQ(f.speedFactor, factor * (f.lastStepSize < f.targetStepSize ? 1.1f : 0.9f)) << frame;
        const float x = walker->worldPosition().x - spline->GetPoint(0).x;
        // Past the first few frames of settling on each curve.
        if (frame > 5 && x > 10 && x < 28) shortCurve.push_back(f.lastStepSize);
        if (x > 220 && x < 298) longCurve.push_back(f.lastStepSize);
    }
    EXPECT_EQ(done, 1);
    // The mean divides by the number of samples, so an empty list has to stop the test here.
    ASSERT_FALSE(shortCurve.empty());
    ASSERT_FALSE(longCurve.empty());
    // The pace is the target's on the short curve and on the nine times longer one alike.
    auto mean = [](const std::vector<float>& v) {
        float sum = 0;
        for (float s : v) sum += s;
        return sum / static_cast<float>(v.size());
    };
    // The factor changes by a tenth every frame and never rests, so single steps swing round the
    // target and only their mean is held to it.
    EXPECT_NEAR(mean(shortCurve), 2.0f, 0.4f);
    EXPECT_NEAR(mean(longCurve), 2.0f, 0.4f);
}

TEST_F(Movers, TooLongStepsSlowTheEvenFollowerUntilTheyFallBelowTheTarget) {
    unevenLine();
    auto& f = walker->addComponent<game::SplineLinearFollower>();
    f.spline = spline;
    f.speed = 120;
    // Halfway is the joint, so all the way ahead lies on the long curve and the steps shrink only
    // through the factor.
    f.SetProgress(0.5f);
    walker->setWorldPosition(spline->GetPoint(0.5f).xy());
    f.StartMoving({});
    f.speedFactor = 0.3f;  // steps of about 8 on the long curve, four times the target
    std::vector<float> factors;
    bool below = false;
    for (int frame = 0; frame < 200 && !below; ++frame) {
        app.step();
        factors.push_back(f.speedFactor);
        // The first frame is not allowed to end the loop. From about 8, some fourteen cuts of a
        // tenth bring a step below 2.
        below = f.lastStepSize < f.targetStepSize && frame > 0;
    }
    ASSERT_TRUE(below);
    ASSERT_GE(factors.size(), 3u);
    // The last factor is left out, since it belongs to the frame whose step fell short and was
    // raised instead.
    for (std::size_t i = 1; i + 1 < factors.size(); ++i) EXPECT_NEAR(factors[i], factors[i - 1] * 0.9f, 1e-5f);
    EXPECT_NEAR(factors.back(), factors[factors.size() - 2] * 1.1f, 1e-5f) << "then it speeds up again";
    // Resetting also stops the follower partway along the path, and brings the factor back to the
    // 1.2 that a speed of 120 gives.
    f.ResetParameters();
    EXPECT_TRUE(f.finished);
    EXPECT_FLOAT_EQ(f.speedFactor, 1.2f);
}

TEST_F(Movers, DebugBoundsAreFourLinesRoundTheRectangleThatGoAfterTheirTime) {
    game::LineDrawer::DrawBounds(engine::Rect{10, 20, 300, 100}, engine::Color{1, 0, 0}, 4, 0.5f, "");
    std::vector<Node*> lines;
    // The lines are found by name among the canvas's children.
    for (auto& c : canvas->children())
        if (c->name() == "Line") lines.push_back(c.get());
    ASSERT_EQ(lines.size(), 4u);
    // Each line starts where the one before it ends: up the left side, along the top, down the
    // right side and back along the bottom.
    const Vec2 starts[4] = {{10, 20}, {10, 120}, {310, 120}, {310, 20}};
    const float lengths[4] = {100, 300, 100, 300};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectNear(lines[i]->worldPosition(), starts[i]);
        // A line is a bar whose width is its length and whose height is its thickness, turned into
        // place by its rotation.
        EXPECT_NEAR(lines[i]->rectValue().sizeDelta.x, lengths[i], 1e-3f);
        EXPECT_FLOAT_EQ(lines[i]->rectValue().sizeDelta.y, 4);
        EXPECT_EQ(lines[i]->getComponent<engine::Image>()->color, (engine::Color{1, 0, 0}));
    }
    EXPECT_NEAR(lines[0]->rectValue().localRotation, 90, 1e-3f) << "up from the minimum corner";
    // Twelve frames are 0.6 s, just past the 0.5 s the lines were given.
    app.step(12);
    int left = 0;
    // A line that is marked for destruction but still in the list counts as gone.
    for (auto& c : canvas->children()) left += c->name() == "Line" && !c->destroyRequested();
    EXPECT_EQ(left, 0);
}

TEST_F(Movers, ParallaxSceneryDriftsSidewaysByItsShareOfTheViewsMove) {
    Node& view = canvas->addChild("View");
    Node& hills = canvas->addChild("Hills");
    hills.rect().anchoredPosition = {0, 200};
    auto& parallax = hills.addComponent<game::ParallaxController>();
    parallax.cameraToFollow = &view;
    parallax.parallaxK = 0.5f;
    // One frame runs before the view moves, and the start is read after it, so the drift is
    // measured from a settled scene.
    app.step();
    const Vec2 start = hills.worldPosition();
    // The view moves on both axes, but only x may carry over: 100 * 0.5 = 50, and the 80 upwards
    // is ignored.
    view.rect().anchoredPosition = {100, 80};
    app.step();
    expectNear(hills.worldPosition(), start + Vec2{50, 0});
    app.step(3);
    expectNear(hills.worldPosition(), start + Vec2{50, 0});  // a still view, still scenery
    view.rect().anchoredPosition = {40, 80};
    app.step();
    // The view went back by 60, so the hills go back by 30, from 50 to 20. That is also half of
    // the view's whole move of 40, so no error builds up.
    expectNear(hills.worldPosition(), start + Vec2{20, 0});
}
