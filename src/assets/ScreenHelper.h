#pragma once
#include "core/ScreenArea.h"
#include "engine/core/Math.h"
#include "engine/platform/SafeArea.h"

namespace engine {
class Canvas;
class Node;
} // namespace engine

namespace game {

// Tells a tablet from a phone and measures the screen's unsafe edges. The screen is the one
// the platform reports (engine::Display); the pure forms take the numbers instead.
class ScreenHelper {
public:
    static constexpr float TestDpi = 326.0f;
    static constexpr float c_tabletDiagonalThreshold = 7.0f;  // inches
    // What a screen with no usable dots-per-inch reading is taken for (below the threshold).
    static constexpr float kDiagonalWithoutDpi = 6.0f;

    // Computed on first use and cached (logged once per computation) until ResetScreenDiagonal
    // or until the screen's size or dpi changes.
    static float DeviceDiagonalSizeInInches();
    static void ResetScreenDiagonal();
    // Diagonal >= 7 inches and the longer side less than twice the shorter.
    static bool DeviceIsTablet();
    static float GetScreenDPI();
    // The ninth of the screen a canvas point lies in (the canvas stands for the camera: its
    // rectangle is the viewport).
    static ScreenArea GetScreenAreaForPoint(engine::Vec2 canvasPoint, const engine::Canvas& camera);
    static bool ScreenIsGalaxyFold();

    // The same rules for given numbers, without caching or logging.
    static float DiagonalInches(int widthPx, int heightPx, float dpi);
    static bool IsTablet(int widthPx, int heightPx, float dpi);
    static bool IsGalaxyFold(int widthPx, int heightPx, float dpi);
    // The float is zero within max(1e-6 * |value|, 8 * the smallest positive float).
    static bool ApproximatelyZero(float value);

    // Screen size in pixels: the drawable size of the canvas `node` lives in once it has been
    // laid out, else the platform's screen.
    static engine::Vec2 ScreenSizeFor(const engine::Node& node);
    // The safe area's insets in the units of `fullScreenRect` (a rectangle covering the whole
    // screen): each pixel inset divided by the screen's width or height and multiplied by the
    // rectangle's.
    static engine::SafeAreaInsets SafeAreaInsetsInUnitsOf(const engine::Node& fullScreenRect);
};

} // namespace game
