#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

#include <vector>

namespace engine {
class Node;
}

namespace game {

// A point and a vector of an object's own space in world space (the object's placement).
engine::Vec3 PlacePoint(const engine::Node& owner, engine::Vec3 local);
engine::Vec3 PlaceVector(const engine::Node& owner, engine::Vec3 local);
// The unit vector of v, or zero when v is not longer than 0.00001.
engine::Vec3 Normalized(engine::Vec3 v);

// How the two handles of a joint relate.
enum class ControlPointMode { Free = 0, Aligned = 1, Mirrored = 2 };

// A path of joined cubic curves, attached to a node. Control points are kept in the node's own
// space (origin at its pivot, y up) and every world query goes through the node's current
// placement, so a spline on a scrolled map follows the map. Points are 3D; the placement of a
// flat scene moves and turns x and y and passes z through. Point 3k is joint k; points 3k - 1
// and 3k + 1 are its handles. Each curve takes an equal share of t, whatever its length (use
// SplineArcLengthTable for even spacing).
class ZRBezierSpline : public engine::Component {
public:
    ZRBezierSpline() { Reset(); }

    std::vector<engine::Vec3> points;
    std::vector<ControlPointMode> modes;  // one per joint

    int CurveCount() const { return points.size() < 4 ? 0 : static_cast<int>((points.size() - 1) / 3); }
    int ControlPointCount() const { return static_cast<int>(points.size()); }

    // One straight curve along x, both joints Free.
    void Reset();
    engine::Vec3 GetControlPoint(int index) const;
    // Moving a joint carries its handles along; then the joint's mode is enforced.
    void SetControlPoint(int index, engine::Vec3 point);
    ControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, ControlPointMode mode);
    // Appends a straight curve continuing from the last point, with the last joint's mode.
    void AddCurve();
    // Re-derives the partner handle of the joint that `index` belongs to (never the first or
    // the last joint, never a Free one).
    void EnforceMode(int index);

    // World space (the node's canvas space).
    engine::Vec3 GetPoint(float t) const;
    engine::Vec3 GetVelocity(float t) const;
    // The velocity's unit vector, or zero for a degenerate curve.
    engine::Vec3 GetDirection(float t) const;

    // The node's own space, for placing children of the node along the path.
    engine::Vec3 GetLocalPoint(float t) const;
    engine::Vec3 GetLocalVelocity(float t) const;

private:
    // First point of the curve that t falls on and the parameter within it; false when the
    // spline has no curve.
    bool locate(float t, int& first, float& local) const;
};

} // namespace game
