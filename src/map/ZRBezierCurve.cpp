/*
 * Evaluates a single curve in the node's own space and then converts the result to world space.
 * Points go through PlacePoint and derivatives through PlaceVector; GetDirection normalises after
 * that conversion, so a scaled node still yields a unit vector.
 */
#include "map/ZRBezierCurve.h"

#include "engine/node/Node.h"
#include "map/ZRBezier.h"
#include "map/ZRBezierSpline.h"

namespace game {

void ZRBezierCurve::Reset() { points = {engine::Vec3{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }

engine::Vec3 ZRBezierCurve::GetPoint(float t) const {
    return PlacePoint(node(), ZRBezier::GetPoint(points[0], points[1], points[2], points[3], t));
}

engine::Vec3 ZRBezierCurve::GetVelocity(float t) const {
    return PlaceVector(node(), ZRBezier::GetFirstDerivative(points[0], points[1], points[2], points[3], t));
}

engine::Vec3 ZRBezierCurve::GetDirection(float t) const { return Normalized(GetVelocity(t)); }

void ZRLine::Reset() { points = {engine::Vec3{1, 0, 0}, {2, 0, 0}}; }

} // namespace game
