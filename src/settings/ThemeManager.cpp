/*
 * Holds the player's look settings and pushes them into the shared Appearance, whose filter
 * recolours by kind of paint. Load and the setters bring the preferences and the live values into
 * line; theme and text size then go through apply, and Changed is emitted last so that listeners
 * see the new look. Reduced motion is kept in TweenManager instead, and setting it emits nothing.
 */
#include "settings/ThemeManager.h"

#include "engine/core/Prefs.h"
#include "engine/render/Appearance.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game {
namespace {

using engine::Appearance;
using engine::Color;
using Paint = engine::Appearance::Paint;

Theme g_theme = Theme::Light;
int g_textSize = 100;
bool g_colourBlind = false;

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Alpha stays that of a whatever t is, so blending does not change how transparent a colour is.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

constexpr Color kNight{0.09f, 0.10f, 0.14f, 1.0f};
constexpr Color kNightText{0.93f, 0.91f, 0.87f, 1.0f};

// Night: light surfaces turn deep blue-grey keeping a trace of their hue, backgrounds, cards and
// buttons are darkened and icons dimmed rather than redrawn, dark text turns light and accents
// lighter.
Color darkFilter(Color c, Paint p) {
    switch (p) {
    case Paint::Clear:
    case Paint::Panel:
        // Cream (0.99, 0.95, 0.90) has a luminance near 0.96, so it moves 82% of the way to kNight
        // and ends near (0.25, 0.25, 0.28). A surface at 0.35 or below is dark enough already and
        // is kept.
        return luminance(c) > 0.35f ? mix(c, Color{kNight.r, kNight.g, kNight.b, c.a}, 0.82f) : c;
    case Paint::Backdrop:
        // Blue is cut less than red and green, which gives the darkened art a cool tint: white
        // becomes (0.22, 0.22, 0.26).
        return {c.r * 0.22f, c.g * 0.22f, c.b * 0.26f, c.a};
    case Paint::Surface:
        return {c.r * 0.30f, c.g * 0.30f, c.b * 0.34f, c.a};
    case Paint::Picture:
        return {c.r * 0.80f, c.g * 0.80f, c.b * 0.80f, c.a};
    case Paint::Text: {
        // Dark ink turns light; a mid-bright accent (orange, red) is lifted toward white so it
        // still reads on the dimmed cards.
        const float l = luminance(c);
        // Brown ink (0.27, 0.18, 0.12) has a luminance near 0.2 and becomes kNightText. An orange
        // (0.95, 0.55, 0.15) is near 0.61 and goes halfway to white, to about (0.98, 0.78, 0.58).
        if (l < 0.5f) return {kNightText.r, kNightText.g, kNightText.b, c.a};
        return l < 0.75f ? mix(c, Color{1, 1, 1, c.a}, 0.5f) : c;
    }
    case Paint::TextOutline:
        return luminance(c) > 0.5f ? Color{kNight.r, kNight.g, kNight.b, c.a} : c;
    }
    return c;
}

// High contrast: black surfaces, white text on a black plate, art as drawn.
Color highContrastFilter(Color c, Paint p) {
    switch (p) {
    case Paint::Clear:
        return {0, 0, 0, 1};
    case Paint::Panel:
        // Light panels go black and dark ones grey, so the two kinds can still be told apart.
        return luminance(c) > 0.35f ? Color{0.0f, 0.0f, 0.0f, c.a} : Color{0.25f, 0.25f, 0.25f, c.a};
    case Paint::Backdrop:
        return {c.r * 0.15f, c.g * 0.15f, c.b * 0.15f, c.a};
    case Paint::Surface:
    case Paint::Picture:
        return c;
    case Paint::Text:
        return {1, 1, 1, c.a};
    case Paint::TextOutline:
        return {0, 0, 0, c.a};
    }
    return c;
}

// Every theme sets the same four fields, so nothing of the previous theme is left behind. A new
// field set in one case must be set in the others too.
void apply() {
    Appearance& a = Appearance::current();
    a.textScale = static_cast<float>(g_textSize) / 100.0f;
    // The focus ring: deep blue edged in white on the cream screens, amber edged in black at
    // night, pure yellow edged in black on black.
    switch (g_theme) {
    case Theme::Light:
        a.filter = nullptr;
        a.textPlate = {0, 0, 0, 0};
        a.focusRing = {0.05f, 0.33f, 0.80f, 1};
        a.focusHalo = {1, 1, 1, 1};
        break;
    case Theme::Dark:
        a.filter = darkFilter;
        a.textPlate = {0, 0, 0, 0};
        a.focusRing = {1.0f, 0.78f, 0.20f, 1};
        a.focusHalo = {0, 0, 0, 1};
        break;
    case Theme::HighContrast:
        a.filter = highContrastFilter;
        a.textPlate = {0, 0, 0, 1};
        a.focusRing = {1, 1, 0, 1};
        a.focusHalo = {0, 0, 0, 1};
        break;
    }
}

// Any number maps to an offered size: 112 gives 100, 113 gives 125, and values beyond the ends
// give 100 or 150.
int nearestTextSize(int percent) {
    int best = ThemeManager::kTextSizes[0];
    for (int s : ThemeManager::kTextSizes)
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    return best;
}

} // namespace

void ThemeManager::Load() {
    // An unknown stored name falls back to Light instead of failing.
    g_theme = Parse(engine::Prefs::getString(k_theme, "light")).value_or(Theme::Light);
    g_textSize = nearestTextSize(engine::Prefs::getInt(k_textSize, 100));
    engine::TweenManager::reduceMotion = engine::Prefs::getInt(k_reduceMotion, 0) == 1;
    g_colourBlind = engine::Prefs::getInt(k_colourBlind, 0) == 1;
    apply();
    Changed().emit();
}

Theme ThemeManager::Current() { return g_theme; }
int ThemeManager::TextSizePercent() { return g_textSize; }

void ThemeManager::SetTheme(Theme theme) {
    engine::Prefs::setString(k_theme, std::string(Name(theme)));
    engine::Prefs::save();
    // The preference is written before this check, so it is stored even when the live theme
    // already matches; just the repaint and the signal are skipped.
    if (theme == g_theme) return;
    g_theme = theme;
    apply();
    Changed().emit();
}

void ThemeManager::SetTextSizePercent(int percent) {
    // Rounded before storing, so the preference holds an offered size and a request for 120 while
    // at 125 changes nothing on screen.
    const int size = nearestTextSize(percent);
    engine::Prefs::setInt(k_textSize, size);
    engine::Prefs::save();
    if (size == g_textSize) return;
    g_textSize = size;
    apply();
    Changed().emit();
}

bool ThemeManager::ReduceMotion() { return engine::TweenManager::reduceMotion; }

void ThemeManager::SetReduceMotion(bool on) {
    engine::Prefs::setInt(k_reduceMotion, on ? 1 : 0);
    engine::Prefs::save();
    engine::TweenManager::reduceMotion = on;
}

bool ThemeManager::ColourBlindPalette() { return g_colourBlind; }

void ThemeManager::SetColourBlindPalette(bool on) {
    engine::Prefs::setInt(k_colourBlind, on ? 1 : 0);
    engine::Prefs::save();
    if (on == g_colourBlind) return;
    g_colourBlind = on;
    // No apply here: the palette is not part of Appearance, so views learn of it through the
    // signal.
    Changed().emit();
}

Color ThemeManager::Colour(Role role) {
    // Indexed by the numeric value of Role, so the order must stay Background, Panel, Text,
    // Accent.
    static constexpr Color kLight[] = {{0.99f, 0.95f, 0.90f, 1}, {1, 1, 1, 1}, {0.27f, 0.18f, 0.12f, 1}, {0.95f, 0.55f, 0.15f, 1}};
    const Color c = kLight[static_cast<int>(role)];
    // The accent is treated as a picture, not as text, so in the dark theme it is dimmed to (0.76,
    // 0.44, 0.12) rather than lightened.
    const Paint p = role == Role::Text ? Paint::Text : role == Role::Accent ? Paint::Picture : role == Role::Panel ? Paint::Surface : Paint::Clear;
    return Appearance::current().apply(c, p);
}

engine::Signal<>& ThemeManager::Changed() {
    // Built on the first call, so it is ready for whoever connects first, even during static
    // initialisation.
    static engine::Signal<> s;
    return s;
}

std::string_view ThemeManager::Name(Theme theme) {
    switch (theme) {
    case Theme::Light: return "light";
    case Theme::Dark: return "dark";
    case Theme::HighContrast: return "high_contrast";
    }
    return "light";
}

std::optional<Theme> ThemeManager::Parse(std::string_view name) {
    // Compares against Name, so stored names and parsed names cannot drift apart; a new theme must
    // be added to this list as well.
    for (Theme t : {Theme::Light, Theme::Dark, Theme::HighContrast})
        if (Name(t) == name) return t;
    return std::nullopt;
}

} // namespace game
