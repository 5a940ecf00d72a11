/*
 * Extends a world's layout-and-render hook so that its frames can be drawn into a memory surface
 * and read back. The constructor keeps the hook it finds and installs one that runs it first, then
 * draws through the UiRenderer or only lays out. If no surface could be made, nothing is hooked
 * and captures are empty.
 */
#include "backends/headless/OffscreenRenderer.h"

#include "backends/sdl/SurfaceRenderer.h"
#include "engine/core/Log.h"
#include "engine/node/Layout.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/World.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(World& world, int width, int height)
    : world_(world), width_(width), height_(height) {
    renderer_ = SurfaceRenderer::create(width, height);
    if (!renderer_) return;
    ui_ = std::make_unique<UiRenderer>(*renderer_);
    Display::set(width, height, Display::dpi());
    previousHook_ = world_.layoutAndRenderPhase;
    world_.layoutAndRenderPhase = [this] {
        if (previousHook_) previousHook_();
        if (drawEachFrame_) ui_->renderFrame(world_);
        else runLayout(world_, {static_cast<float>(width_), static_cast<float>(height_)});
    };
}

OffscreenRenderer::~OffscreenRenderer() {
    // Only a successful constructor saved the hook; without this check an empty one would replace
    // the world's own.
    if (renderer_) world_.layoutAndRenderPhase = previousHook_;
    ui_.reset();
    renderer_.reset();
}

void OffscreenRenderer::resize(int width, int height) {
    if (!renderer_ || width <= 0 || height <= 0) return;
    // Text and pictures are cached per renderer: start them afresh with the new surface.
    ui_.reset();
    if (!renderer_->resize(width, height)) {
        Log::error("Cannot resize the offscreen renderer");
    } else {
        width_ = width;
        height_ = height;
        Display::set(width, height, Display::dpi());
    }
    // Needed after a failed resize as well, because the old UiRenderer is already gone; the old
    // size then stays in force.
    ui_ = std::make_unique<UiRenderer>(*renderer_);
}

Bitmap OffscreenRenderer::capture() { return renderer_ ? renderer_->readPixels() : Bitmap(); }

void OffscreenRenderer::renderNow() {
    if (ui_) ui_->renderFrame(world_);
}

bool OffscreenRenderer::saveScreenshot(const std::string& path) {
    Bitmap b = capture();
    if (b.empty()) {
        Log::error("No frame to save as " + path);
        return false;
    }
    return b.savePng(path);
}

} // namespace engine
