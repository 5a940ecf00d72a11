/*
 * Keeps a chain of cubic curves and evaluates it in local or world space. SetControlPoint,
 * SetControlPointMode and AddCurve finish with EnforceMode, which keeps the handles of inner
 * joints in line; code that writes the public points directly has to call it itself. Queries use
 * locate to pick the curve, ZRBezier to evaluate it, and the Place functions for world results. A
 * whole spline of n curves has 3n + 1 points and n + 1 modes.
 */
#include "map/ZRBezierSpline.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "map/ZRBezier.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr float kMinLength = 0.00001f;
}

engine::Vec3 PlacePoint(const engine::Node& owner, engine::Vec3 local) {
    return engine::Vec3(owner.localToWorld(local.xy()), local.z);
}

engine::Vec3 PlaceVector(const engine::Node& owner, engine::Vec3 local) {
    // Subtracting the mapped origin removes the node's position: at (100, 50), unrotated and
    // unscaled, (3, 0) maps to (103, 50) and comes back as (3, 0).
    return engine::Vec3(owner.localToWorld(local.xy()) - owner.localToWorld({0, 0}), local.z);
}

engine::Vec3 Normalized(engine::Vec3 v) {
    const float length = v.length();
    return length > kMinLength ? v / length : engine::Vec3{};
}

void ZRBezierSpline::Reset() {
    points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    modes = {ControlPointMode::Free, ControlPointMode::Free};
}

engine::Vec3 ZRBezierSpline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) {
        engine::Log::error("ZRBezierSpline: no control point " + std::to_string(index));
        // A bad index is logged and answered with the nearest end point, while SetControlPoint
        // ignores the change.
        return points.empty() ? engine::Vec3{} : points[std::clamp(index, 0, ControlPointCount() - 1)];
    }
    return points[index];
}

void ZRBezierSpline::SetControlPoint(int index, engine::Vec3 point) {
    if (index < 0 || index >= ControlPointCount()) {
        engine::Log::error("ZRBezierSpline: no control point " + std::to_string(index));
        return;
    }
    if (index % 3 == 0) {
        // Taken while the old position is still stored. Moving joint 3 shifts points 2 and 4 by
        // the same amount.
        const engine::Vec3 delta = point - points[index];
        if (index > 0) points[index - 1] += delta;
        if (index + 1 < ControlPointCount()) points[index + 1] += delta;
    }
    points[index] = point;
    EnforceMode(index);
}

ControlPointMode ZRBezierSpline::GetControlPointMode(int index) const {
    // Indices 2, 3 and 4 belong to joint 1, and 5, 6 and 7 to joint 2. A negative index reads the
    // first joint.
    const std::size_t j = static_cast<std::size_t>(std::max(0, (index + 1) / 3));
    return j < modes.size() ? modes[j] : ControlPointMode::Free;
}

void ZRBezierSpline::SetControlPointMode(int index, ControlPointMode mode) {
    const int j = (index + 1) / 3;
    if (index < 0 || j >= static_cast<int>(modes.size())) {
        engine::Log::error("ZRBezierSpline: no joint for control point " + std::to_string(index));
        return;
    }
    modes[j] = mode;
    EnforceMode(index);
}

void ZRBezierSpline::AddCurve() {
    const engine::Vec3 last = points.empty() ? engine::Vec3{} : points.back();
    points.push_back(last + engine::Vec3{1, 0, 0});
    points.push_back(last + engine::Vec3{2, 0, 0});
    points.push_back(last + engine::Vec3{3, 0, 0});
    modes.push_back(modes.empty() ? ControlPointMode::Free : modes.back());
    // The former last joint now has a handle on both sides, so its mode applies for the first
    // time. Going from 4 points to 7, this is index 3, and point 4 is adjusted to suit point 2.
    EnforceMode(ControlPointCount() - 4);
}

void ZRBezierSpline::EnforceMode(int index) {
    const int j = (index + 1) / 3;
    // An end joint has just one handle, so there is no partner to adjust.
    if (index < 0 || j <= 0 || j >= static_cast<int>(modes.size()) - 1) return;
    const ControlPointMode mode = modes[j];
    if (mode == ControlPointMode::Free) return;
    const int m = 3 * j;
    if (m + 1 >= ControlPointCount()) return;
    int fixed = 0, adjusted = 0;
    // The edited handle stays and its partner moves: index 4 fixes 4 and adjusts 2. For the joint
    // itself, the handle before it stays.
    if (index <= m) {
        fixed = m - 1;
        adjusted = m + 1;
    } else {
        fixed = m + 1;
        adjusted = m - 1;
    }
    const engine::Vec3 middle = points[m];
    engine::Vec3 tangent = middle - points[fixed];
    // Aligned copies the direction but keeps the partner's own distance; Mirrored copies both.
    // With the joint at (3, 0, 0), the fixed handle at (2, 0, 0) and the partner at (3, 2, 0),
    // Aligned gives (5, 0, 0) and Mirrored (4, 0, 0).
    if (mode == ControlPointMode::Aligned) {
        const float length = tangent.length();
        tangent = length > kMinLength ? tangent / length : engine::Vec3{};
        tangent = tangent * (middle - points[adjusted]).length();
    }
    points[adjusted] = middle + tangent;
}

bool ZRBezierSpline::locate(float t, int& first, float& local) const {
    const int curves = CurveCount();
    if (curves == 0) return false;
    if (t >= 1.0f) {
        first = 3 * (curves - 1);  // the last whole curve, even with stray points after it
        local = 1.0f;
        return true;
    }
    // With three curves, t = 0.5 gives s = 1.5: the curve starting at point 3, halfway along. The
    // cap on the next line covers a t just below 1 whose product rounds up to the curve count.
    const float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curves);
    const int c = std::min(static_cast<int>(s), curves - 1);
    local = s - static_cast<float>(c);
    first = 3 * c;
    return true;
}

engine::Vec3 ZRBezierSpline::GetLocalPoint(float t) const {
    int i = 0;
    float u = 0;
    if (!locate(t, i, u)) return points.empty() ? engine::Vec3{} : points.front();
    return ZRBezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], u);
}

engine::Vec3 ZRBezierSpline::GetLocalVelocity(float t) const {
    int i = 0;
    float u = 0;
    if (!locate(t, i, u)) return {};
    // The derivative is by the curve's own parameter, not by t over the whole spline; the
    // direction is the same either way.
    return ZRBezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], u);
}

engine::Vec3 ZRBezierSpline::GetPoint(float t) const { return PlacePoint(node(), GetLocalPoint(t)); }

engine::Vec3 ZRBezierSpline::GetVelocity(float t) const { return PlaceVector(node(), GetLocalVelocity(t)); }

engine::Vec3 ZRBezierSpline::GetDirection(float t) const { return Normalized(GetVelocity(t)); }

} // namespace game
