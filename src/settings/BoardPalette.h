#pragma once
#include "engine/core/Math.h"
#include "settings/ThemeManager.h"

namespace game {

// The fills of the word boxes on the board, by what a box shows: closed (no letter yet), a box
// of the selected word, an open letter of a word not yet found (a hint), a letter of a found
// word. One palette per theme; the colour-blind ones keep every pair apart for protanopia,
// deuteranopia and tritanopia (tools/contrast/check_cvd.py measures them).
struct BoardColours {
    engine::Color closed;
    engine::Color selected;
    engine::Color hinted;
    engine::Color found;
    // The letter set's round tiles (their letters are the board's ink, light at night).
    engine::Color tile;
    // The night palettes are drawn as they are, not through the theme's filter, so a box stands
    // out from the dark panel instead of sinking into it.
    bool drawnAsIs = false;
};

class BoardPalette {
public:
    static BoardColours Colours(Theme theme, bool colourBlind);
    // The palette of the player's current theme and colour-blind choice.
    static BoardColours Current();
};

} // namespace game
