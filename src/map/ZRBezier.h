#pragma once
#include "engine/core/Math.h"

namespace game {

// Cubic Bezier evaluation on four points. The map is a flat picture, so points are 2D; t is
// clamped to [0, 1].
class ZRBezier {
public:
    static engine::Vec2 GetPoint(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);
    static engine::Vec2 GetFirstDerivative(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float t);
};

} // namespace game
