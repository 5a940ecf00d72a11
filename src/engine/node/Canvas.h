#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

namespace engine {

// Root of a user-interface tree: put it on a top-level object. runLayout() sizes that object to
// the screen in canvas units (screen pixels / scaleFactor). Everything below lives in canvas
// space: origin at the canvas's bottom-left corner, y up.
class Canvas : public Component {
public:
    // Draw order among canvases (lower first); equal orders keep sibling order.
    int sortingOrder = 0;
    // Pixels per canvas unit when the canvas has no CanvasScaler.
    float fallbackScaleFactor = 1.0f;
    // Widest shape (width / height) the canvas takes; 0 lets it take any. A wider screen gets a
    // column of this shape, centred, the full height of the screen: a portrait design stays
    // whole in a landscape window instead of being squashed into a strip. Nodes with a
    // ScreenFill component (backgrounds, dimmers) still cover the whole screen.
    float maxAspect = 0.0f;

    // Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // Drawable size in pixels, as of the last layout.
    Vec2 screenPixels() const { return screenPixels_; }
    // The part of the screen the canvas covers, in pixels from the screen's left edge: all of
    // it unless maxAspect narrows it to a centred column.
    float areaLeftPixels() const { return areaLeft_; }
    float areaWidthPixels() const { return areaWidth_ > 0 ? areaWidth_ : screenPixels_.x; }
    // The whole screen's horizontal span in canvas units (x of its left and right edges).
    float screenLeft() const { return -areaLeft_ / scaleFactor_; }
    float screenRight() const { return (screenPixels_.x - areaLeft_) / scaleFactor_; }
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;

    // Window pixels (origin top-left, y down) to canvas units (origin bottom-left, y up), and back.
    Vec2 screenToCanvas(Vec2 pixels) const;
    Vec2 canvasToScreen(Vec2 canvasPoint) const;
    // A canvas rectangle as a pixel rectangle with its top-left corner at (x, y), y down.
    Rect toScreenPixels(const Rect& canvasRect) const;

    // Layout pass only.
    void setScreen(Vec2 pixels, float scaleFactor, float areaLeft = 0, float areaWidth = 0) {
        screenPixels_ = pixels;
        scaleFactor_ = scaleFactor > 0 ? scaleFactor : 1.0f;
        areaLeft_ = areaLeft;
        areaWidth_ = areaWidth;
    }

    std::unique_ptr<Component> clone() const override;

private:
    float scaleFactor_ = 1.0f;
    Vec2 screenPixels_{0, 0};
    float areaLeft_ = 0, areaWidth_ = 0;
    unsigned safeAreaRevision_ = ~0u;  // safe-area insets this canvas was laid out with
    friend struct LayoutPass;
};

} // namespace engine
