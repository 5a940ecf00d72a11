#include "engine/platform/SafeArea.h"

#include <algorithm>

namespace engine {
namespace {
SafeAreaInsets g_insets;
unsigned g_revision = 0;
} // namespace

SafeAreaInsets SafeArea::insets() { return g_insets; }

void SafeArea::setInsets(SafeAreaInsets in) {
    in.left = std::max(0.0f, in.left);
    in.top = std::max(0.0f, in.top);
    in.right = std::max(0.0f, in.right);
    in.bottom = std::max(0.0f, in.bottom);
    if (in == g_insets) return;
    g_insets = in;
    ++g_revision;
}

unsigned SafeArea::revision() { return g_revision; }

Rect SafeArea::safeRect(Vec2 screen) {
    float x = std::min(g_insets.left, screen.x);
    float y = std::min(g_insets.bottom, screen.y);
    float w = std::max(0.0f, screen.x - g_insets.left - g_insets.right);
    float h = std::max(0.0f, screen.y - g_insets.top - g_insets.bottom);
    return {x, y, w, h};
}

} // namespace engine
