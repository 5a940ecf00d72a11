#pragma once
#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How the whole user interface is drawn on top of what the views authored: a text scale that the
// label layout multiplies into every font size, and a colour filter the renderer passes every
// colour through. Both take effect on the next frame, with nothing rebuilt.
struct Appearance {
    // What a colour paints, so a filter can treat backgrounds, art and text apart: the empty
    // screen, a plain rectangle, a picture that covers most of the screen (a background), a
    // sliced picture (cards, buttons, bars), any other picture (icons, art), text and its outline
    // or shadow.
    enum class Paint { Clear, Panel, Backdrop, Surface, Picture, Text, TextOutline };

    float textScale = 1.0f;
    // Empty: colours as authored.
    std::function<Color(Color, Paint)> filter;
    // A plate of this colour behind every text line (none when its alpha is 0), so text reads
    // on any art.
    Color textPlate{0, 0, 0, 0};
    // The keyboard focus ring: a band of focusRing edged on both sides with focusHalo, so that
    // it shows on light and dark art alike. Drawn as given, after the filter.
    Color focusRing{0.05f, 0.33f, 0.80f, 1.0f};
    Color focusHalo{1.0f, 1.0f, 1.0f, 1.0f};

    Color apply(Color c, Paint p) const { return filter ? filter(c, p) : c; }

    static Appearance& current();
};

// One label of the last frame drawn: where (screen pixels, the laid-out text) and in what colour.
struct DrawnLabel {
    std::string text;
    Rect rect;
    Color color;
    // Something mostly opaque was drawn over the whole of it later in the frame (a popup, its
    // dimmed backdrop): what it shows is not this label.
    bool covered = false;
};

} // namespace engine
