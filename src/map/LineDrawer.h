#pragma once
#include "engine/core/Math.h"

#include <string>

namespace game {

// Debug lines that draw for a while and then go. A line is a thin plain image turned along its
// segment, drawn under the node named `sortingLayerName` (searched in the scene), or under the
// scene's first canvas when that is empty or not found; nothing without a canvas. Positions
// are world (canvas) positions; z is not drawn.
class LineDrawer {
public:
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float lineWidth, float duration,
                         const std::string& sortingLayerName);
    // Four lines around the x-y rectangle of `bounds`: from the minimum corner up, across the
    // top, down and back along the bottom.
    static void DrawBounds(const engine::Rect& bounds, engine::Color color, float lineWidth, float duration,
                           const std::string& sortingLayerName);
};

} // namespace game
