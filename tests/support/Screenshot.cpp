/*
 * Draws a TestApp's world offscreen and hands the pixels to tests as bitmaps. The constructor sets
 * the data folder, clears the shared sprites and fonts and sizes the screen before it builds the
 * renderer on that world. Taking a picture draws first and then captures, while asking for the
 * last one only captures.
 */
#include "support/Screenshot.h"

#include "backends/headless/HeadlessBackend.h"
#include "backends/headless/OffscreenRenderer.h"
#include "backends/sdl/FontLibrary.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteRegistry.h"
#include "support/TestApp.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::string buildDataDir() { return (std::filesystem::path(LETTERBLOOM_BINARY).parent_path() / "data").string(); }

Screenshot::Screenshot(TestApp& app, int width, int height) : app_(app) {
    engine::Files::setPackagedDataDir(buildDataDir());
    engine::SpriteRegistry::shared().reset();
    engine::FontLibrary::shared().reset();
    app_.backend().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    renderer_ = std::make_unique<engine::OffscreenRenderer>(app_.world(), width, height);
}

Screenshot::~Screenshot() {
    // The renderer goes before the shared sprites are reset, so the reset does not happen under a
    // live renderer.
    renderer_.reset();
    engine::SpriteRegistry::shared().reset();
}

engine::Bitmap Screenshot::take() {
    renderer_->renderNow();
    return renderer_->capture();
}

engine::Bitmap Screenshot::last() { return renderer_->capture(); }

std::string Screenshot::saveIfAsked(const std::string& name) {
    const char* dir = std::getenv("LETTERBLOOM_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset: nothing is drawn or written.
    if (!dir || !*dir) return {};
    std::filesystem::create_directories(dir);
    std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    return take().savePng(path) ? path : std::string();
}

bool near(engine::Color a, engine::Color b, int tolerance) {
    // Channels are rounded to 0..255 before they are compared: 0.5 gives 128 and 0.52 gives 133, a
    // distance of 5, which passes at the default tolerance of 6.
    auto d = [&](float x, float y) { return std::abs(std::lround(x * 255) - std::lround(y * 255)) <= tolerance; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

} // namespace testing_support
