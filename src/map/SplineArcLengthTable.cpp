/*
 * Measures a spline once in the constructor and fills two parallel arrays, where the same index
 * means the same sample. Each lookup binary-searches one array and interpolates in the other, so
 * the two methods are inverses up to rounding.
 */
#include "map/SplineArcLengthTable.h"

#include "map/ZRBezierSpline.h"

#include <algorithm>

namespace game {

SplineArcLengthTable::SplineArcLengthTable(const ZRBezierSpline& spline, int samplesPerCurve) {
    const int curves = spline.CurveCount();
    if (curves == 0) return;
    // Three curves at 64 samples make 192 pieces and 193 entries, counting the one at zero.
    const int n = std::max(1, samplesPerCurve) * curves;
    params_.reserve(n + 1);
    lengths_.reserve(n + 1);
    engine::Vec3 prev = spline.GetLocalPoint(0);
    float total = 0;
    params_.push_back(0);
    lengths_.push_back(0);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const engine::Vec3 p = spline.GetLocalPoint(t);
        total += (p - prev).length();
        prev = p;
        params_.push_back(t);
        lengths_.push_back(total);
    }
}

float SplineArcLengthTable::ParameterAtDistance(float distance) const {
    if (lengths_.empty()) return 0;
    if (distance <= 0) return 0;
    if (distance >= lengths_.back()) return 1;
    // The returns above leave a distance strictly inside the table, so hi is at least 1 and lo is
    // valid. With lengths 0, 2, 6 and parameters 0, 0.5, 1, distance 3 gives f = 0.25 and the
    // result 0.625.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), distance);
    const std::size_t hi = static_cast<std::size_t>(it - lengths_.begin());
    const std::size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float f = span > 0 ? (distance - lengths_[lo]) / span : 0;
    return params_[lo] + (params_[hi] - params_[lo]) * f;
}

float SplineArcLengthTable::DistanceAtParameter(float t) const {
    if (lengths_.empty() || t <= 0) return 0;
    if (t >= 1) return lengths_.back();
    auto it = std::lower_bound(params_.begin(), params_.end(), t);
    const std::size_t hi = static_cast<std::size_t>(it - params_.begin());
    const std::size_t lo = hi - 1;
    const float f = (t - params_[lo]) / (params_[hi] - params_[lo]);
    return lengths_[lo] + (lengths_[hi] - lengths_[lo]) * f;
}

} // namespace game
