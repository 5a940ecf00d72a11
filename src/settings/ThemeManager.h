#pragma once
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Theme { Light, Dark, HighContrast };

// The player's look of the game: the colour theme, the text size, reduced motion and the board's
// colour-blind palette, kept in the preferences
// and put into effect at once on every open scene and popup (the renderer filters colours by
// what they paint, the label layout scales every font), so nothing is rebuilt and no restart
// is needed. Views that draw by themselves ask Colour() for a role and follow Changed().
class ThemeManager {
public:
    static constexpr const char* k_theme = "lb_theme";
    static constexpr const char* k_textSize = "lb_textSize";
    static constexpr const char* k_reduceMotion = "lb_reduceMotion";
    static constexpr const char* k_colourBlind = "lb_colourBlind";
    // Text sizes offered, in per cent of the authored size.
    static constexpr int kTextSizes[] = {100, 125, 150};

    enum class Role { Background, Panel, Text, Accent };

    // Reads the preferences and applies them (at start, and after the preferences change).
    static void Load();
    static Theme Current();
    static int TextSizePercent();
    // Stores and applies; Changed() fires when something differs.
    static void SetTheme(Theme theme);
    static void SetTextSizePercent(int percent);
    // Animations cut short (see engine::TweenManager::reduceMotion).
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    // The board's colour-blind-safe palette (see BoardPalette); Changed() fires when it turns.
    static bool ColourBlindPalette();
    static void SetColourBlindPalette(bool on);
    // The colour of a role in the current theme.
    static engine::Color Colour(Role role);
    static engine::Signal<>& Changed();

    static std::string_view Name(Theme theme);
    static std::optional<Theme> Parse(std::string_view name);
};

} // namespace game
