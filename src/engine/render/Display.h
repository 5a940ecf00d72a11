#pragma once
#include "engine/core/Signal.h"

namespace engine {

// The screen as the platform reports it: size in pixels and dots per inch. The active backend
// sets it (the window on every resize, the offscreen renderer from its surface); game code only
// reads it. Main thread only.
class Display {
public:
    static int width();
    static int height();
    static float dpi();

    // Backends only. Raises sizeChanged when the size differs from the last one.
    static void set(int widthPx, int heightPx, float dpi);
    static Signal<>& sizeChanged();
};

} // namespace engine
