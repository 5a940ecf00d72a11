#pragma once
#include "engine/node/Graphic.h"

#include <string>

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text in the node's rectangle. Not a raycast target unless asked.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void setText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        ++revision_;
    }

    std::string font = "game";  // font address
    float fontSize = 48.0f;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    bool autoSize = false;       // shrink between minSize and fontSize to fit
    float minSize = 18.0f;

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
        return c;
    }

private:
    std::string text_;
    unsigned revision_ = 0;
};

} // namespace engine
