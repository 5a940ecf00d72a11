#pragma once
#include "engine/core/Math.h"

#include <string_view>

namespace engine {

// Screen edges the player cannot see or reach (notches, rounded corners, gesture bars), in
// screen pixels from each edge. The platform backend sets them; on the desktop they can be set
// by hand (a setting or a command-line option) to simulate a notched phone.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
public:
    static SafeAreaInsets insets();
    // Negative insets are clamped to 0. Every canvas is laid out again in the next layout.
    static void setInsets(SafeAreaInsets insets);
    // Desktop simulation of a notched phone: "left,top,right,bottom" in pixels (for example
    // "0,132,0,63"). Bad text logs an error and leaves the insets as they were.
    static bool setFromText(std::string_view text);
    // Changes with every setInsets() that changes a value.
    static unsigned revision();
    // The safe rectangle of a screen of this size, in pixels with the origin at the bottom-left
    // corner (as the usual engines report it); never negative in size.
    static Rect safeRect(Vec2 screenPixels);
};

} // namespace engine
