#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class Label;

// One stretch of a line drawn with one face: 0 the font's main face, 1 its fallback.
struct TextRun {
    int face = 0;
    std::string text;  // UTF-8
    float x = 0;       // from the line's left edge, pixels
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

// Text broken into lines for one font, pixel size and width. Pixels throughout; the first
// line's top is at 0 and lines are `lineStep` apart.
struct TextLayout {
    std::string font;
    int pixelSize = 0;
    float maxWidth = 0;  // 0: no wrapping
    float lineStep = 0;
    float lineHeight = 0;
    float ascent = 0;
    float fallbackAscent = 0;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // whole block
};

// Lays text out: paragraphs at '\n'; with maxWidth > 0 lines wrap at spaces, and a word wider
// than a line breaks between letters. Glyphs the main face lacks go to the fallback face.
TextLayout layoutText(const std::string& utf8, const std::string& font, int pixelSize, float maxWidth,
                      float lineSpacing = 1.0f);

// How many layouts have been built since the start (tests check that caches hold).
std::size_t textLayoutBuildCount();

// The label's text laid out for its rectangle at `pixelsPerUnit`, from the label's own cache:
// rebuilt only when the text, font, size, spacing, wrapping or width (or, with auto-size, the
// height) change. `rectSize` is in canvas units.
const TextLayout& labelLayout(const Label& label, Vec2 rectSize, float pixelsPerUnit);

// The size the label's text wants, in canvas units, with lines wrapped at `maxWidth` (0: none).
// For layout groups and content-size fitters.
Vec2 labelPreferredSize(const Label& label, float maxWidth);

} // namespace engine
