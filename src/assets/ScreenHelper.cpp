/*
 * Classifies the device from its pixel size and dpi, and converts screen measures for the layout
 * code. The device queries read engine::Display and share one process-wide cached diagonal, while
 * the forms that take numbers touch no state. ScreenSizeFor is the common source of the screen
 * size for the safe-area calculations, so insets and the size they are divided by stay in the same
 * pixels.
 */
#include "assets/ScreenHelper.h"

#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/render/Display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace game {
namespace {

// The inputs are kept beside the result so that a change in any of them can be noticed. A negative
// diagonal marks the entry as empty.
struct DiagonalCache {
    float diagonalInches = -1.0f;  // -1: not yet computed
    int width = 0, height = 0;
    float dpi = 0.0f;
};
DiagonalCache& cache() {
    static DiagonalCache c;
    return c;
}

std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The tolerance grows with the larger operand: around 362 it is about 0.00036. Against zero the
// relative part can never be enough for a nonzero value, so only the tiny absolute floor counts.
bool approximately(float a, float b) {
    return std::fabs(b - a) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                        8.0f * std::numeric_limits<float>::denorm_min());
}

} // namespace

bool ScreenHelper::ApproximatelyZero(float value) { return approximately(value, 0.0f); }

// For example, 1536 x 2048 at 264 dpi is about 5.82 by 7.76 inches, a diagonal of about 9.70.
float ScreenHelper::DiagonalInches(int w, int h, float dpi) {
    if (ApproximatelyZero(dpi)) return kDiagonalWithoutDpi;
    double x = w / static_cast<double>(dpi), y = h / static_cast<double>(dpi);
    return static_cast<float>(std::sqrt(x * x + y * y));
}

// Both conditions must hold: 1536 x 2048 at 264 dpi passes with 9.70 inches and a ratio of 1.33,
// while a long phone fails on either one. The zero check comes first because the ratio divides by
// the shorter side.
bool ScreenHelper::IsTablet(int w, int h, float dpi) {
    int longer = std::max(w, h), shorter = std::min(w, h);
    if (shorter <= 0) return false;
    return DiagonalInches(w, h, dpi) >= c_tabletDiagonalThreshold && static_cast<float>(longer) / shorter < 2.0f;
}

bool ScreenHelper::IsGalaxyFold(int w, int h, float dpi) { return approximately(dpi, 362.0f) && w == 1536 && h == 2152; }

float ScreenHelper::DeviceDiagonalSizeInInches() {
    DiagonalCache& c = cache();
    const int w = engine::Display::width(), h = engine::Display::height();
    const float dpi = engine::Display::dpi();
    // A stale value after a resize (a window, a folding phone) would keep the old answer.
    if (c.diagonalInches >= 0 && (c.width != w || c.height != h || c.dpi != dpi)) c.diagonalInches = -1.0f;
    if (c.diagonalInches < 0) {
        c.width = w;
        c.height = h;
        c.dpi = dpi;
        // With a dpi of 0 this floating-point division gives no finite diagonal. The log line
        // still prints the raw result, and the branch below caches the fallback instead.
        double diagonal = std::sqrt(std::pow(w / static_cast<double>(dpi), 2) + std::pow(h / static_cast<double>(dpi), 2));
        engine::Log::message("-- Screen parameters:\n- screenWidth = " + number(w) + "\n- screenHeight = " + number(h) +
                             "\n- dpi = " + number(dpi) + "\n- diagonalInches = " + number(diagonal));
        if (ApproximatelyZero(dpi)) {
            engine::Log::message(
                "DPI is inavalid. Will set diagonal parameter to 6 inches (smaller than Tablet threshold)");
            c.diagonalInches = kDiagonalWithoutDpi;
        } else {
            c.diagonalInches = static_cast<float>(diagonal);
        }
    }
    return c.diagonalInches;
}

void ScreenHelper::ResetScreenDiagonal() { cache().diagonalInches = -1.0f; }

bool ScreenHelper::DeviceIsTablet() {
    const int w = engine::Display::width(), h = engine::Display::height();
    int longer = std::max(w, h), shorter = std::min(w, h);
    // Leaves before the diagonal is asked for, so a screen without a size neither fills the cache
    // nor writes the log.
    if (shorter <= 0) return false;
    return DeviceDiagonalSizeInInches() >= c_tabletDiagonalThreshold && static_cast<float>(longer) / shorter < 2.0f;
}

float ScreenHelper::GetScreenDPI() { return engine::Display::dpi(); }

// Scales the point to fractions of the canvas: (270, 960) on a 1080 x 1920 canvas becomes (0.25,
// 0.5).
ScreenArea ScreenHelper::GetScreenAreaForPoint(engine::Vec2 p, const engine::Canvas& camera) {
    engine::Vec2 size = camera.size();
    if (size.x <= 0 || size.y <= 0) return ScreenArea::Invalid;
    return ScreenAreaForViewportPoint({p.x / size.x, p.y / size.y});
}

bool ScreenHelper::ScreenIsGalaxyFold() {
    return IsGalaxyFold(engine::Display::width(), engine::Display::height(), engine::Display::dpi());
}

engine::Vec2 ScreenHelper::ScreenSizeFor(const engine::Node& node) {
    if (const engine::Canvas* c = engine::canvasOf(node)) {
        engine::Vec2 px = c->screenPixels();
        if (px.x > 0 && px.y > 0) return px;
    }
    return {static_cast<float>(engine::Display::width()), static_cast<float>(engine::Display::height())};
}

engine::SafeAreaInsets ScreenHelper::SafeAreaInsetsInUnitsOf(const engine::Node& fullScreenRect) {
    engine::Vec2 screen = ScreenSizeFor(fullScreenRect);
    engine::Rect safe = engine::SafeArea::safeRect(screen);
    engine::Rect full = fullScreenRect.ownRect();
    engine::SafeAreaInsets out;
    // Returns the default insets before the divisions below. Otherwise, a 50 px left inset on a
    // 1000 px wide screen becomes 20 units in a rectangle 400 units wide.
    if (screen.x <= 0 || screen.y <= 0) return out;
    out.left = safe.x / screen.x * full.width;
    out.right = (screen.x - (safe.x + safe.width)) / screen.x * full.width;
    out.bottom = safe.y / screen.y * full.height;
    out.top = (screen.y - (safe.y + safe.height)) / screen.y * full.height;
    return out;
}

} // namespace game
