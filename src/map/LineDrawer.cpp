/*
 * Draws temporary lines as thin, rotated image nodes in the scene. DrawBounds builds a rectangle
 * from four DrawLine calls; each line gets a node on the chosen layer and a timer component that
 * removes it.
 */
#include "map/LineDrawer.h"

#include "engine/World.h"
#include "engine/node/Component.h"
#include "engine/node/Canvas.h"
#include "engine/node/Image.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"

#include <cmath>
#include <numbers>

namespace game {

namespace {

// Removes its node once `seconds` of game time have passed.
class LineLifetime : public engine::Behaviour {
public:
    float seconds = 0;

protected:
    void update() override {
        // Counts down by frame time, so a duration of 0 removes the line at its first update.
        seconds -= engine::time().deltaTime();
        if (seconds <= 0) node().destroy();
    }
};

// An empty or unknown name falls back to the canvas drawn first. Null means there is no canvas,
// and DrawLine then draws nothing.
engine::Node* layerFor(const std::string& name) {
    engine::World& world = engine::World::current();
    if (!name.empty())
        if (engine::Node* layer = world.sceneRoot().findDeep(name)) return layer;
    auto canvases = engine::canvasesInDrawOrder(world);
    return canvases.empty() ? nullptr : &canvases.front()->node();
}

} // namespace

void LineDrawer::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float lineWidth, float duration,
                          const std::string& sortingLayerName) {
    engine::Node* layer = layerFor(sortingLayerName);
    if (!layer) return;
    engine::Node& line = layer->addChild("Line");
    const engine::Vec2 d = end.xy() - start.xy();
    auto& r = line.rect();
    // With the pivot in the middle of the left edge, the line starts at `start` and turns about
    // it. From (0,0) to (3,4) it is 5 long and turned by about 53 degrees.
    r.pivot = {0, 0.5f};
    r.sizeDelta = {d.length(), lineWidth};
    r.localRotation = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    line.setWorldPosition(start.xy());
    auto& image = line.addComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    line.addComponent<LineLifetime>().seconds = duration;
}

void LineDrawer::DrawBounds(const engine::Rect& bounds, engine::Color color, float lineWidth, float duration,
                            const std::string& sortingLayerName) {
    // The corners run around the rectangle, so each line starts where the previous one ended.
    const engine::Vec3 a{bounds.x, bounds.y, 0}, b{bounds.x, bounds.yMax(), 0}, c{bounds.xMax(), bounds.yMax(), 0},
        d{bounds.xMax(), bounds.y, 0};
    DrawLine(a, b, color, lineWidth, duration, sortingLayerName);
    DrawLine(b, c, color, lineWidth, duration, sortingLayerName);
    DrawLine(c, d, color, lineWidth, duration, sortingLayerName);
    DrawLine(d, a, color, lineWidth, duration, sortingLayerName);
}

} // namespace game
