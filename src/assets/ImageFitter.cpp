/*
 * Sets the node's aspect-ratio fitter from the measured size of its sprite. The result of Fit
 * steers the retry: false asks for another attempt next frame, true ends the attempts.
 */
#include "assets/ImageFitter.h"

#include "engine/core/Log.h"
#include "engine/node/AspectRatioFitter.h"
#include "engine/node/Image.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"

namespace game {

bool ImageFitter::Fit() {
    auto* image = node().getComponent<engine::Image>();
    auto* fitter = node().getComponent<engine::AspectRatioFitter>();
    if (!image || !fitter) {
        if (!reported_) engine::Log::error("ImageFitter: " + node().name() + " needs an Image and an AspectRatioFitter");
        reported_ = true;
        return true;  // nothing will ever fit
    }
    const auto& measure = engine::layoutMeasures().spriteSize;
    // No measuring hook or no sprite counts as size zero, which also keeps the division below from
    // a zero height.
    engine::Vec2 size = measure && image->hasSprite() ? measure(image->sprite) : engine::Vec2{0, 0};
    if (size.x <= 0 || size.y <= 0) return false;
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::EnvelopeParent;
    // A 1920 x 1080 sprite gives about 1.78.
    fitter->aspectRatio = size.x / size.y;
    node().markLayoutDirty();
    return true;
}

} // namespace game
