#pragma once
// Pictures of what a test's world shows: the offscreen renderer over a TestApp's world, with the
// build's packaged data (atlases, fonts) in place.
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

#include <memory>
#include <string>

namespace engine {
class OffscreenRenderer;
}

namespace testing_support {

class TestApp;

// The packaged data folder the build made beside the game binary.
std::string buildDataDir();

// While it lives, the app's world is drawn at this size every frame (and on take()). Points the
// packaged data folder at the build's and starts sprites and fonts afresh.
class Screenshot {
public:
    Screenshot(TestApp& app, int width, int height);
    ~Screenshot();

    // Lays out and draws now; the picture of the current state.
    engine::Bitmap take();
    // The picture of the last frame drawn.
    engine::Bitmap last();
    // Saves take() under $LETTERBLOOM_SCREENSHOT_DIR when that is set (for looking at); returns
    // the path written, or empty.
    std::string saveIfAsked(const std::string& name);

    engine::OffscreenRenderer& renderer() { return *renderer_; }

private:
    TestApp& app_;
    std::unique_ptr<engine::OffscreenRenderer> renderer_;
};

// Colour distance per channel (0..255) is within `tolerance`.
bool near(engine::Color a, engine::Color b, int tolerance = 6);

} // namespace testing_support
