/*
 * Keeps the current screen size and density in file-level variables, which set updates before it
 * tells listeners, so a listener already reads the new size.
 */
#include "engine/render/Display.h"

namespace engine {
namespace {
// A phone-sized portrait screen until a backend says otherwise.
int g_width = 1080;
int g_height = 1920;
float g_dpi = 160.0f;
} // namespace

int Display::width() { return g_width; }
int Display::height() { return g_height; }
float Display::dpi() { return g_dpi; }

Signal<>& Display::sizeChanged() {
    static Signal<> s;
    return s;
}

void Display::set(int widthPx, int heightPx, float dpi) {
    if (widthPx <= 0 || heightPx <= 0) return;
    // Stored before the size check, so a change of density alone is kept but raises no signal.
    g_dpi = dpi > 0 ? dpi : g_dpi;
    if (widthPx == g_width && heightPx == g_height) return;
    g_width = widthPx;
    g_height = heightPx;
    sizeChanged().emit();
}

} // namespace engine
