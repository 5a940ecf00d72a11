#pragma once
#include "engine/node/Graphic.h"

#include <string>

namespace engine {

// A picture (a sprite found by address) or a plain tinted rectangle when there is none.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite;          // sprite address; empty draws the colour only
    Type type = Type::Simple;
    bool preserveAspect = false; // Simple and Filled: fit the sprite's proportions inside the rectangle
    float fillAmount = 1.0f;     // Filled: share drawn, from fillOrigin
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;    // Filled: from the right (or top) instead of the left (or bottom)
    bool fillCenter = true;      // Sliced: draw the middle piece
    float borderScale = 1.0f;    // Sliced: multiplies the sprite's 9-slice borders
    float cornerRadius = 0.0f;   // rounded plain panel when no sprite (canvas units)
    // The view already chose this colour for the current look: the appearance filter leaves it.
    bool colourAsIs = false;

    bool hasSprite() const { return !sprite.empty(); }

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<Image>();
        copyGraphicTo(*c);
        c->sprite = sprite;
        c->type = type;
        c->preserveAspect = preserveAspect;
        c->fillAmount = fillAmount;
        c->fillMethod = fillMethod;
        c->fillFromEnd = fillFromEnd;
        c->fillCenter = fillCenter;
        c->borderScale = borderScale;
        c->cornerRadius = cornerRadius;
        c->colourAsIs = colourAsIs;
        return c;
    }
};

} // namespace engine
