#include "settings/BoardPalette.h"

namespace game {
namespace {

struct Row {
    Theme theme;
    bool colourBlind;
    // 0xRRGGBB; the light ones tint the cream box picture.
    unsigned closed, selected, hinted, found, tile;
};

// tools/contrast/check_cvd.py reads these rows: keep one palette a line.
constexpr Row kPalettes[] = {
    {Theme::Light, false, 0xF0CEAA, 0xFFC470, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
    {Theme::Light, true, 0x8C857E, 0xFFB23C, 0x80BDF0, 0xFFFFFF, 0xFFFFFF},
    {Theme::Dark, false, 0x5A5248, 0x8A5C1A, 0x2F3A4C, 0x2F3A4C, 0x5E6270},
    {Theme::Dark, true, 0x8A909C, 0x915C00, 0x1B5F96, 0x25262C, 0x5E6270},
};

engine::Color colour(unsigned rgb) {
    return engine::Color::rgba8(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                static_cast<std::uint8_t>(rgb));
}

} // namespace

BoardColours BoardPalette::Colours(Theme theme, bool colourBlind) {
    // High contrast keeps the light boxes: its letters carry their own black plates.
    const Theme look = theme == Theme::Dark ? Theme::Dark : Theme::Light;
    for (const Row& r : kPalettes)
        if (r.theme == look && r.colourBlind == colourBlind)
            return {colour(r.closed), colour(r.selected), colour(r.hinted), colour(r.found), colour(r.tile), look == Theme::Dark};
    return {};
}

BoardColours BoardPalette::Current() { return Colours(ThemeManager::Current(), ThemeManager::ColourBlindPalette()); }

} // namespace game
