#pragma once
#include "engine/core/Math.h"

namespace game {

// Cubic Bezier evaluation on four points; t is clamped to [0, 1].
class ZRBezier {
public:
    static engine::Vec3 GetPoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
    static engine::Vec3 GetFirstDerivative(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
};

} // namespace game
