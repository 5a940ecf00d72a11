#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Bitmap;
class SurfaceRenderer;
class UiRenderer;
class World;

// Draws a world without a window: software drawing into an offscreen surface (SDL's surface
// blitter, see SurfaceRenderer), the same drawing code as the window. While it lives it takes over the world's layout-and-render hook
// (running whatever hook was there first) and lays the user interface out at its own size; it
// sets the Display to that size. Destroy it before the world; the old hook comes back then.
class OffscreenRenderer {
public:
    OffscreenRenderer(World& world, int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height);
    // Off: frames are laid out at this size but not drawn (renderNow still draws). A run that
    // wants no picture saves the drawing and keeps the measures and sprites.
    void setDrawEachFrame(bool on) { drawEachFrame_ = on; }

    // The last frame drawn (empty before the first frame).
    Bitmap capture();
    // Lays out and draws now (outside the frame loop), for a picture of the current state.
    void renderNow();
    // The last frame as a PNG, written atomically; false with an error line on failure.
    bool saveScreenshot(const std::string& path);

    UiRenderer* ui() { return ui_.get(); }

private:
    World& world_;
    int width_, height_;
    std::unique_ptr<SurfaceRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::function<void()> previousHook_;
    bool drawEachFrame_ = true;
};

} // namespace engine
