#pragma once
#include "engine/node/Graphic.h"

#include <memory>
#include <string>

namespace engine {

struct TextLayout;
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text in the node's rectangle. Not a raycast target unless asked. Sizes are canvas units.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        ++revision_;
    }

    std::string font = "game";  // font address (see FontLibrary)
    float fontSize = 48.0f;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    bool autoSize = false;       // shrink between minSize and fontSize to fit the rectangle
    float minSize = 18.0f;
    float lineSpacing = 1.0f;    // multiple of the font's own line distance

    // A ring of outlineColor around every glyph, outlineWidth thick; none at 0.
    float outlineWidth = 0.0f;
    Color outlineColor{0, 0, 0, 1};
    // A copy of the text in shadowColor behind it, moved by shadowOffset (y up); none at 0, 0.
    Vec2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0.35f};

    // Changes with every text change; caches key on it.
    unsigned revision() const { return revision_; }

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<Label>();
        copyGraphicTo(*c);
        c->text_ = text_;
        c->font = font;
        c->fontSize = fontSize;
        c->align = align;
        c->wrap = wrap;
        c->autoSize = autoSize;
        c->minSize = minSize;
        c->lineSpacing = lineSpacing;
        c->outlineWidth = outlineWidth;
        c->outlineColor = outlineColor;
        c->shadowOffset = shadowOffset;
        c->shadowColor = shadowColor;
        return c;  // the laid-out text is not copied: the copy lays itself out on first draw
    }

    // What the laid-out text depends on; the text layout code compares it before rebuilding.
    struct LayoutKey {
        unsigned revision = ~0u;
        std::string font;
        float fontSize = 0, minSize = 0, lineSpacing = 0, ppu = 0;
        bool wrap = false, autoSize = false;
        int widthPx = -1, heightPx = -1;
        bool operator==(const LayoutKey&) const = default;
    };

private:
    friend const TextLayout& labelLayout(const Label&, Vec2, float);
    friend Vec2 labelPreferredSize(const Label&, float);
    std::string text_;
    unsigned revision_ = 0;
    // The laid-out text, owned here so it lives and dies with the label.
    mutable std::shared_ptr<const TextLayout> layoutCache_;
    mutable LayoutKey layoutKey_;
    // The last measured preferred size (the layout pass asks often, text changes rarely).
    mutable LayoutKey measureKey_;
    mutable Vec2 measured_{0, 0};
};

} // namespace engine
