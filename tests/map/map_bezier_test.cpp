// The curve kit the level map is built on: cubic evaluation, the spline's parameter split,
// its joints and handle modes, world placement, and even spacing along it.
#include "engine/node/Node.h"
#include "map/SplineArcLengthTable.h"
#include "map/ZRBezier.h"
#include "map/ZRBezierSpline.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec3;
using game::ControlPointMode;
using game::ZRBezier;
using game::ZRBezierSpline;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Two curves: an arch and a dip, joint 1 at (3, 0).
struct TwoCurves : ::testing::Test {
    testing_support::TestApp app;
    // Below a top-level object: a top-level object's own placement is not part of world space.
    engine::Node& node = app.world().sceneRoot().addChild("Root").addChild("Path");
    ZRBezierSpline& spline = node.addComponent<ZRBezierSpline>();
    void SetUp() override {
        spline.points = {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}, {4, -2, 0}, {5, -2, 0}, {6, 0, 0}};
        spline.modes = {ControlPointMode::Free, ControlPointMode::Free, ControlPointMode::Free};
    }
};

} // namespace

TEST(ZRBezierCubic, PointAndDerivativeFollowTheCubicAndClampTheParameter) {
    const Vec3 p0{0, 0, 0}, p1{0, 3, 0}, p2{3, 3, 0}, p3{3, 0, 0};
    expectNear(ZRBezier::GetPoint(p0, p1, p2, p3, 0.5f), {1.5f, 2.25f, 0});
    expectNear(ZRBezier::GetPoint(p0, p1, p2, p3, -1), p0);
    expectNear(ZRBezier::GetPoint(p0, p1, p2, p3, 2), p3);
    expectNear(ZRBezier::GetFirstDerivative(p0, p1, p2, p3, 0), {0, 9, 0});
    expectNear(ZRBezier::GetFirstDerivative(p0, p1, p2, p3, 0.5f), {4.5f, 0, 0});
}

TEST_F(TwoCurves, EachCurveTakesAnEqualShareOfTheParameter) {
    EXPECT_EQ(spline.CurveCount(), 2);
    expectNear(spline.GetLocalPoint(0.5f), {3, 0, 0});
    expectNear(spline.GetLocalPoint(0.25f), ZRBezier::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}, 0.5f));
    expectNear(spline.GetLocalPoint(1), {6, 0, 0});
    expectNear(spline.GetLocalPoint(7), {6, 0, 0});
    expectNear(spline.GetLocalPoint(-1), {0, 0, 0});
    // At the joint the second curve's tangent: towards its first handle.
    expectNear(spline.GetDirection(0.5f), Vec3{1, -2, 0} / std::sqrt(5.0f));
}

TEST_F(TwoCurves, WorldQueriesGoThroughTheOwnersPlacement) {
    node.rect().anchoredPosition = {100, 50};
    node.rect().localScale = {2, 2, 1};
    spline.points[1].z = spline.points[2].z = 4;  // depth passes through the flat placement
    const Vec3 local = spline.GetLocalPoint(0.25f);
    ASSERT_GT(local.z, 0);
    expectNear(spline.GetPoint(0.25f), Vec3(node.localToWorld(local.xy()), local.z));
    // A direction, not a place: the owner's position does not enter it, its scale does.
    expectNear(spline.GetVelocity(0.5f), spline.GetLocalVelocity(0.5f) * 2.0f);
}

TEST(ZRBezierSplineShape, ADegenerateCurveHasNoDirection) {
    testing_support::TestApp app;
    auto& spline = app.world().sceneRoot().addChild("Dot").addComponent<ZRBezierSpline>();
    spline.points = {{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}};
    expectNear(spline.GetDirection(0.3f), {0, 0, 0});
    spline.Reset();
    EXPECT_EQ(spline.ControlPointCount(), 4);
    expectNear(spline.GetLocalPoint(0), {1, 0, 0});
    EXPECT_EQ(spline.GetControlPointMode(0), ControlPointMode::Free);
}

TEST_F(TwoCurves, MovingAJointCarriesItsHandles) {
    spline.SetControlPoint(3, {3, 1, 0});
    expectNear(spline.GetControlPoint(2), {2, 3, 0});
    expectNear(spline.GetControlPoint(4), {4, -1, 0});
    // The end joints have a handle on one side only.
    spline.SetControlPoint(6, {6, 1, 0});
    expectNear(spline.GetControlPoint(5), {5, -1, 0});
}

TEST_F(TwoCurves, MirroredAndAlignedJointsKeepTheirHandlesInLine) {
    spline.SetControlPointMode(3, ControlPointMode::Mirrored);
    spline.SetControlPoint(2, {2, 1, 0});
    expectNear(spline.GetControlPoint(4), Vec3{3, 0, 0} * 2.0f - Vec3{2, 1, 0});

    spline.SetControlPointMode(3, ControlPointMode::Aligned);
    const float before = (spline.GetControlPoint(4) - spline.GetControlPoint(3)).length();
    spline.SetControlPoint(2, {1, 0, 0});  // the handle now points straight at the joint
    const Vec3 h4 = spline.GetControlPoint(4);
    EXPECT_NEAR((h4 - spline.GetControlPoint(3)).length(), before, 1e-4f);
    expectNear(h4, {3 + before, 0, 0});
}

TEST_F(TwoCurves, TheFirstAndLastJointsAreNeverEnforced) {
    spline.SetControlPointMode(0, ControlPointMode::Mirrored);
    spline.SetControlPointMode(6, ControlPointMode::Mirrored);
    spline.SetControlPoint(1, {0, 5, 0});
    spline.SetControlPoint(5, {6, 5, 0});
    expectNear(spline.GetControlPoint(1), {0, 5, 0});
    expectNear(spline.GetControlPoint(5), {6, 5, 0});
    expectNear(spline.GetControlPoint(2), {2, 2, 0});
    expectNear(spline.GetControlPoint(4), {4, -2, 0});
}

TEST_F(TwoCurves, AddingACurveContinuesFromTheLastPoint) {
    spline.modes.back() = ControlPointMode::Mirrored;
    spline.AddCurve();
    EXPECT_EQ(spline.CurveCount(), 3);
    EXPECT_EQ(spline.modes.size(), 4u);
    EXPECT_EQ(spline.modes.back(), ControlPointMode::Mirrored);
    // Joint 2 is now inner and Mirrored: its new handle mirrors the one before it.
    expectNear(spline.GetControlPoint(7), Vec3{6, 0, 0} * 2.0f - Vec3{5, -2, 0});
    expectNear(spline.GetControlPoint(9), {9, 0, 0});
}

TEST(SplineArcLength, EvenDistancesOnCurvesOfUnevenLength) {
    testing_support::TestApp app;
    auto& spline = app.world().sceneRoot().addChild("Line").addComponent<ZRBezierSpline>();
    // A straight line of length 10: a short first curve (1) and a long second one (9).
    spline.points = {{0, 0, 0}, {0.33f, 0, 0}, {0.67f, 0, 0}, {1, 0, 0}, {4, 0, 0}, {7, 0, 0}, {10, 0, 0}};
    spline.modes = {ControlPointMode::Free, ControlPointMode::Free, ControlPointMode::Free};
    const game::SplineArcLengthTable table(spline, 256);
    EXPECT_NEAR(table.Length(), 10, 1e-2f);
    EXPECT_NEAR(spline.GetLocalPoint(0.5f).x, 1, 1e-3f) << "by parameter, half way is the joint";
    for (float d : {0.0f, 2.5f, 5.0f, 9.0f, 10.0f}) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(spline.GetLocalPoint(table.ParameterAtDistance(d)).x, d, 2e-2f);
        EXPECT_NEAR(table.DistanceAtParameter(table.ParameterAtDistance(d)), d, 2e-2f);
    }
    EXPECT_EQ(table.ParameterAtDistance(-5), 0);
    EXPECT_EQ(table.ParameterAtDistance(50), 1);
    EXPECT_EQ(game::SplineArcLengthTable().ParameterAtDistance(3), 0) << "an empty table";
}
