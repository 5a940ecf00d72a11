#pragma once
#include "engine/core/Math.h"

namespace game {

// Ninths of the screen, numbered row by row from the bottom-left.
enum class ScreenArea {
    Invalid = 0,
    BottomLeft = 1,
    MiddleBottom = 2,
    BottomRight = 3,
    MiddleLeft = 4,
    Middle = 5,
    MiddleRight = 6,
    TopLeft = 7,
    MiddleTop = 8,
    TopRight = 9,
};

// The area of a viewport point (0..1 on both axes, y up): thirds on each axis.
inline ScreenArea ScreenAreaForViewportPoint(engine::Vec2 v) {
    int column = v.x < 1.0f / 3.0f ? 0 : (v.x > 2.0f / 3.0f ? 2 : 1);
    int row = v.y < 1.0f / 3.0f ? 0 : (v.y > 2.0f / 3.0f ? 2 : 1);
    return static_cast<ScreenArea>(1 + column + 3 * row);
}

} // namespace game
