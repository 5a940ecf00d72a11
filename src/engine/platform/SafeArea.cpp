/*
 * Holds the current insets and a revision counter that lets users notice a change by comparing
 * numbers. Text input is parsed first and then goes through setInsets(), so both ways in share the
 * clamping and the change test.
 */
#include "engine/platform/SafeArea.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {
namespace {
SafeAreaInsets g_insets;
unsigned g_revision = 0;
} // namespace

SafeAreaInsets SafeArea::insets() { return g_insets; }

void SafeArea::setInsets(SafeAreaInsets in) {
    // With 0 as the first argument, std::max also turns a NaN into 0. Clamping comes before the
    // comparison, so setting -5 where 0 is stored leaves the revision alone.
    in.left = std::max(0.0f, in.left);
    in.top = std::max(0.0f, in.top);
    in.right = std::max(0.0f, in.right);
    in.bottom = std::max(0.0f, in.bottom);
    if (in == g_insets) return;
    g_insets = in;
    ++g_revision;
}

bool SafeArea::setFromText(std::string_view text) {
    float v[4];
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v[i]);
        bool last = i == 3;
        // The end test refuses trailing text such as "12px", and !(v >= 0) refuses NaN as well as
        // negatives. The comma test demands exactly four parts: a comma must follow the first
        // three and none the fourth.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || !(v[i] >= 0) || v[i] > 100000 ||
            last != (comma == std::string_view::npos)) {
            Log::error("Safe area '" + std::string(text) +
                       "' is not four insets in pixels (left,top,right,bottom); insets left as they were");
            return false;
        }
        if (!last) rest = rest.substr(comma + 1);
    }
    setInsets({v[0], v[1], v[2], v[3]});
    return true;
}

unsigned SafeArea::revision() { return g_revision; }

Rect SafeArea::safeRect(Vec2 screen) {
    // A 1080 x 2400 screen with top 132 and bottom 63 gives y = 63 and h = 2400 - 132 - 63 = 2205.
    // Insets larger than the screen give size 0, with the origin held within the screen.
    float x = std::min(g_insets.left, screen.x);
    float y = std::min(g_insets.bottom, screen.y);
    float w = std::max(0.0f, screen.x - g_insets.left - g_insets.right);
    float h = std::max(0.0f, screen.y - g_insets.top - g_insets.bottom);
    return {x, y, w, h};
}

} // namespace engine
