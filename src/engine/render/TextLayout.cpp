/*
 * Breaks UTF-8 text into lines of single-face runs and caches the results on labels. layoutText()
 * decodes code points, gives each a face and passes paragraphs to layoutParagraph(), which chooses
 * breaks by measuring and emits lines through appendLine(). labelLayout() adds a cache and, for
 * labels that may shrink, a search over pixel sizes. labelPreferredSize() measures at about one
 * pixel per canvas unit and keeps its result under a separate key. Both caches are written through
 * a const label.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Appearance.h"

#include "engine/node/Label.h"
#include "engine/render/FontEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Counts every layoutText() call, including the trial sizes of a shrinking label and calls that
// return early for want of a font.
std::size_t g_builds = 0;

// Decodes one code point; invalid bytes read as U+FFFD and advance by one.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 is 110 followed by data, so two bytes. A
    // stray continuation byte gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh:
        // 0xC3 followed by 'A' yields U+FFFD, then 'A'.
        if ((c >> 6) != 0x2) {
            ++i;
            return 0xfffd;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 gives (3 << 6) | 0x29, which is U+00E9.
        cp = (cp << 6) | (c & 0x3f);
    }
    i += len;
    return cp;
}

// One code point, not a shaped cluster: a combining mark is an entry of its own.
struct Glyph {
    std::string utf8;
    int face;
};

class Measurer {
public:
    Measurer(const FontEngine& fonts, FontFaces f) : fonts_(fonts), faces_(f) {}
    // Spaces stay on face 0, so words in the fallback face form separate runs. A code point
    // neither face provides also goes to face 0.
    int faceFor(char32_t cp) const {
        if (!faces_.fallback || cp == ' ') return 0;
        if (fonts_.provides(faces_.primary, cp)) return 0;
        if (fonts_.provides(faces_.fallback, cp)) return 1;
        return 0;
    }
    float width(int face, const std::string& text) const {
        const FontFace* f = face == 1 && faces_.fallback ? faces_.fallback : faces_.primary;
        if (!f || text.empty()) return 0;
        return fonts_.width(f, text);
    }
    // Width of glyphs [from, to) as runs of equal face.
    float width(const std::vector<Glyph>& g, std::size_t from, std::size_t to) const {
        // Splits into runs just as appendLine() does, so the width tested for a break is the width
        // the line will get.
        float w = 0;
        std::size_t i = from;
        while (i < to) {
            std::string run;
            int face = g[i].face;
            while (i < to && g[i].face == face) run += g[i++].utf8;
            w += width(face, run);
        }
        return w;
    }

private:
    const FontEngine& fonts_;
    FontFaces faces_;
};

void appendLine(TextLayout& out, const std::vector<Glyph>& g, std::size_t from, std::size_t to, const Measurer& m) {
    // Spaces at the break do not count toward the line.
    while (to > from && g[to - 1].utf8 == " ") --to;
    // An empty range still produces a line, without runs, which is how blank paragraphs keep their
    // height.
    TextLine line;
    std::size_t i = from;
    float x = 0;
    while (i < to) {
        TextRun run;
        run.face = g[i].face;
        while (i < to && g[i].face == run.face) run.text += g[i++].utf8;
        run.x = x;
        run.width = m.width(run.face, run.text);
        x += run.width;
        line.runs.push_back(std::move(run));
    }
    line.width = x;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
}

// Greedy wrapping: glyphs from lineStart up to i are already accepted for the current line. At 10
// px a glyph and a width of 50, "aaa bb cc" breaks before "bb", since "aaa bb" needs 60, and then
// "bb cc" fits exactly.
void layoutParagraph(TextLayout& out, const std::vector<Glyph>& g, float maxWidth, const Measurer& m) {
    if (g.empty() || maxWidth <= 0) {
        appendLine(out, g, 0, g.size(), m);
        return;
    }
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < g.size()) {
        // Next word: its letters and the spaces after it.
        std::size_t wordEnd = i;
        while (wordEnd < g.size() && g[wordEnd].utf8 != " ") ++wordEnd;
        std::size_t next = wordEnd;
        while (next < g.size() && g[next].utf8 == " ") ++next;
        float w = m.width(g, lineStart, wordEnd);
        if (w <= maxWidth || lineStart == i) {
            if (w > maxWidth && lineStart == i) {
                // One word wider than the line: break it between letters.
                std::size_t cut = i + 1;
                while (cut < wordEnd && m.width(g, i, cut + 1) <= maxWidth) ++cut;
                // The cut takes at least one glyph, even one wider than the line; otherwise the
                // loop would not advance.
                appendLine(out, g, i, cut, m);
                // The rest of the word is tested again as a new line: eight 10 px letters in a
                // width of 30 become 3, 3 and 2.
                lineStart = i = cut;
                continue;
            }
            i = next;
            continue;
        }
        // The line ends before this word; i stays on it, so the next pass measures it from its own
        // start.
        appendLine(out, g, lineStart, i, m);
        lineStart = i;
    }
    // A cut may have used up the last glyph, in which case no empty line is added.
    if (lineStart < g.size() || out.lines.empty()) appendLine(out, g, lineStart, g.size(), m);
}

} // namespace

std::size_t textLayoutBuildCount() { return g_builds; }

TextLayout layoutText(const std::string& utf8, const std::string& font, int pixelSize, float maxWidth,
                      float lineSpacing) {
    ++g_builds;
    TextLayout out;
    out.font = font;
    out.pixelSize = pixelSize;
    out.maxWidth = maxWidth;
    FontEngine& fonts = FontEngine::shared();
    FontFaces faces = fonts.faces(font, pixelSize);
    // Without a main face the result has no lines and zero sizes.
    if (!faces.primary) return out;
    Measurer m(fonts, faces);
    const FaceMetrics main = fonts.metrics(faces.primary);
    out.lineHeight = main.height;
    out.ascent = main.ascent;
    out.fallbackAscent = faces.fallback ? fonts.metrics(faces.fallback).ascent : out.ascent;
    out.lineStep = main.lineSkip * lineSpacing;

    std::vector<Glyph> paragraph;
    std::size_t i = 0;
    auto flush = [&] {
        layoutParagraph(out, paragraph, maxWidth, m);
        paragraph.clear();
    };
    while (i < utf8.size()) {
        std::size_t start = i;
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            flush();
            continue;
        }
        // Dropping '\r' makes "\r\n" a single break.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        // One expression: assigning a literal to the string afterwards trips GCC 12's -Wrestrict
        // false alarm in std::string's copy.
        std::string bytes = cp == ' '                         ? std::string(1, ' ')
                            : cp == 0xfffd && i - start == 1 ? std::string("\xEF\xBF\xBD")
                                                             : utf8.substr(start, i - start);
        // U+FFFD from a one-byte advance means invalid input, so the replacement's own encoding is
        // stored instead of the bad byte; a genuine U+FFFD spans three bytes and is copied.
        paragraph.push_back({std::move(bytes), m.faceFor(cp)});
    }
    // The last paragraph has no newline to end it. Hence "a\n" gives two lines, and empty text
    // gives one empty line.
    flush();
    // The last line counts its height, not its step: three lines with step 24 and height 20 make
    // 68.
    out.height = out.lines.empty() ? 0 : out.lineStep * static_cast<float>(out.lines.size() - 1) + out.lineHeight;
    return out;
}

namespace {

bool fits(const TextLayout& l, Vec2 px) {
    if (l.height > px.y + 0.5f) return false;
    for (auto& line : l.lines)
        if (line.width > px.x + 0.5f) return false;
    return true;
}

} // namespace

// The reference points into the label's cache and holds only until a call with a different key
// replaces the layout.
const TextLayout& labelLayout(const Label& label, Vec2 rectSize, float ppu) {
    Label::LayoutKey key;
    key.revision = label.revision();
    key.font = label.font;
    // The player's text size grows every label. Shrinking ones may still shrink to their
    // minimum; the others, grown, shrink back at most to their authored size, so a larger text
    // never spills out of a box its authored size fitted.
    const float fontSize = label.fontSize * Appearance::current().textScale;
    const bool shrinks = label.autoSize || fontSize > label.fontSize;
    // A plain label of 20 at text scale 1.5 is tried at 30 and may fall back to 20; at scale 1 it
    // does not shrink at all.
    const float minSize = label.autoSize ? label.minSize : label.fontSize;
    key.fontSize = fontSize;
    key.minSize = shrinks ? minSize : 0;
    key.lineSpacing = label.lineSpacing;
    key.wrap = label.wrap;
    key.autoSize = shrinks;
    key.widthPx = static_cast<int>(std::lround(rectSize.x * ppu));
    // Height cannot affect a label that does not shrink, so zero keeps a height change from
    // rebuilding it.
    key.heightPx = shrinks ? static_cast<int>(std::lround(rectSize.y * ppu)) : 0;
    key.ppu = ppu;
    if (label.layoutCache_ && label.layoutKey_ == key) return *label.layoutCache_;

    const float maxW = label.wrap ? static_cast<float>(key.widthPx) : 0.0f;
    int size = std::max(1, static_cast<int>(std::lround(fontSize * ppu)));
    auto layout = std::make_shared<TextLayout>(layoutText(label.text(), label.font, size, maxW, label.lineSpacing));
    if (shrinks) {
        Vec2 box{static_cast<float>(key.widthPx), static_cast<float>(key.heightPx)};
        int lo = std::max(1, static_cast<int>(std::lround(minSize * ppu)));
        if (!fits(*layout, box) && lo < size) {
            // Largest size that fits, by halving the range; the smallest when none does.
            auto best = std::make_shared<TextLayout>(layoutText(label.text(), label.font, lo, maxW, label.lineSpacing));
            // The full size has just failed, so the range ends one below it. The search relies on
            // smaller sizes fitting whenever a larger one does.
            int hi = size - 1;
            while (lo < hi) {
                // Rounds up, because with lo 10 and hi 11 rounding down would pick 10 again and
                // never finish. From 10 to 19 with 13 the largest fit, it tries 15, 12, 13 and 14.
                int mid = (lo + hi + 1) / 2;
                auto trial = std::make_shared<TextLayout>(layoutText(label.text(), label.font, mid, maxW, label.lineSpacing));
                if (fits(*trial, box)) {
                    lo = mid;
                    best = trial;
                } else {
                    hi = mid - 1;
                }
            }
            if (best->pixelSize != lo)
                best = std::make_shared<TextLayout>(layoutText(label.text(), label.font, lo, maxW, label.lineSpacing));
            layout = best;
        }
    }
    label.layoutCache_ = std::move(layout);
    label.layoutKey_ = std::move(key);
    return *label.layoutCache_;
}

Vec2 labelPreferredSize(const Label& label, float maxWidth) {
    // Minimum size, height and scale keep their defaults in this key, as the preferred size
    // ignores shrinking and the screen's density.
    Label::LayoutKey key;
    key.revision = label.revision();
    key.font = label.font;
    const float fontSize = label.fontSize * Appearance::current().textScale;
    key.fontSize = fontSize;
    key.lineSpacing = label.lineSpacing;
    key.wrap = label.wrap;
    // Rounding lets nearly equal widths share a result: 100.3 and 100.28 both become 802.
    key.widthPx = label.wrap ? static_cast<int>(std::lround(maxWidth * 8)) : 0;  // 1/8 unit steps
    if (label.measureKey_ == key) return label.measured_;
    int size = std::max(1, static_cast<int>(std::lround(fontSize)));
    TextLayout l = layoutText(label.text(), label.font, size, label.wrap ? maxWidth : 0.0f, label.lineSpacing);
    // Undoes the rounding to a whole pixel size: a font size of 14.4 is measured at 14, so a width
    // of 140 is reported as 144.
    float scale = fontSize / static_cast<float>(size);
    label.measureKey_ = std::move(key);
    label.measured_ = {l.width * scale, l.height * scale};
    return label.measured_;
}

} // namespace engine
