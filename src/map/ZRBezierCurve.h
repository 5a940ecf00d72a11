#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

#include <array>

namespace game {

// One cubic curve attached to a node: four control points in the node's own space, every query
// in world space through the node's current placement (as ZRBezierSpline).
class ZRBezierCurve : public engine::Component {
public:
    ZRBezierCurve() { Reset(); }

    std::array<engine::Vec3, 4> points;

    // The default shape: (1, 0, 0) to (4, 0, 0) along x.
    void Reset();
    engine::Vec3 GetPoint(float t) const;
    // The world-space derivative (the owner's rotation and scale, not its position).
    engine::Vec3 GetVelocity(float t) const;
    // The velocity's unit vector, or zero for a degenerate curve.
    engine::Vec3 GetDirection(float t) const;
};

// A segment attached to a node: two points in the node's own space.
class ZRLine : public engine::Component {
public:
    ZRLine() { Reset(); }

    std::array<engine::Vec3, 2> points;

    // The default shape: (1, 0, 0) to (2, 0, 0).
    void Reset();
};

} // namespace game
