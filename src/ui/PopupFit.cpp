#include "ui/PopupFit.h"

#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/node/RectMask2D.h"
#include "engine/platform/SafeArea.h"

#include <algorithm>

namespace game {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

Rect unite(Rect a, Rect b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

// The world rectangles of the subtree under `node` that the player sees as the popup's outline.
Rect outline(const Node& node, Rect bounds) {
    for (const auto& ch : node.children()) {
        if (!ch->activeSelf() || ch->rectValue().localRotation != 0) continue;
        bounds = unite(bounds, ch->worldRect());
        if (!ch->getComponent<engine::RectMask2D>()) bounds = outline(*ch, bounds);
    }
    return bounds;
}

// The popup's root below the screen's top safe edge, in world units.
Rect roomOf(const Node& root, const engine::Canvas& canvas) {
    Rect room = root.worldRect();
    const float top = (canvas.screenPixels().y - engine::SafeArea::insets().top) / canvas.scaleFactor();
    room.height = std::min(room.yMax(), top) - room.y;
    return room;
}

} // namespace

float PopupFit::ScaleToFit(Rect content, Vec2 pivot, Rect room) {
    float fit = 1;
    auto limit = [&fit](float space, float reach) {
        if (reach > 0) fit = std::min(fit, std::max(space, 0.0f) / reach);
    };
    limit(room.yMax() - pivot.y, content.yMax() - pivot.y);
    limit(pivot.y - room.y, pivot.y - content.y);
    limit(room.xMax() - pivot.x, content.xMax() - pivot.x);
    limit(pivot.x - room.x, pivot.x - content.x);
    return std::max(fit, 0.05f);
}

float PopupFit::Measure() {
    Node* body = popupBody.get();
    const engine::Canvas* canvas = engine::canvasOf(node());
    if (!body || !canvas) return fit_;
    Rect room = roomOf(node(), *canvas);
    room_ = room;
    room = {room.x + margin, room.y + margin, room.width - 2 * margin, room.height - 2 * margin};

    // Measured at scale 1 whatever the animation has the body at now.
    const engine::Vec3 shown = body->rectValue().localScale;
    body->rect().localScale = {1, 1, 1};
    engine::forceLayout(node());
    fit_ = ScaleToFit(outline(*body, body->worldRect()), body->worldPosition(), room);
    body->rect().localScale = shown;
    return fit_;
}

void PopupFit::lateUpdate() {
    Node* body = popupBody.get();
    if (!body) return;
    const engine::Canvas* canvas = engine::canvasOf(node());
    if (!canvas) return;
    // A resized window or new insets: measure again, and take the body to its new size if it
    // stands at rest at the old one (on its way in or out, the animator ends at fitScale()).
    if (roomOf(node(), *canvas) == room_) return;
    const float before = fit_;
    Measure();
    const float now = body->rectValue().localScale.x;
    if (now > 0 && now == before) body->rect().localScale = {fit_, fit_, 1};
}

} // namespace game
