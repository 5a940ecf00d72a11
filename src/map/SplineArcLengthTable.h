#pragma once
#include <vector>

namespace game {

class ZRBezierSpline;

// Distance along a spline (in the spline's own space) against its parameter, sampled once, so
// things can be spaced evenly along a path whose curves differ in length and walked at an even
// speed. A snapshot: build a new table after changing the spline's points.
class SplineArcLengthTable {
public:
    SplineArcLengthTable() = default;
    // `samplesPerCurve` straight pieces per curve (at least 1).
    explicit SplineArcLengthTable(const ZRBezierSpline& spline, int samplesPerCurve = 64);

    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // Distance clamped to [0, Length()]; 0 for an empty table.
    float ParameterAtDistance(float distance) const;
    float DistanceAtParameter(float t) const;

private:
    std::vector<float> params_;   // ascending 0 .. 1
    std::vector<float> lengths_;  // distance at each parameter, ascending
};

} // namespace game
