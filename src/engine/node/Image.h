#pragma once
#include "engine/node/Graphic.h"

#include <string>

namespace engine {

// A picture (a sprite found by address) or a plain tinted rectangle when there is none.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    std::string sprite;          // sprite address; empty draws the colour only
    Type type = Type::Simple;
    bool preserveAspect = false;
    float fillAmount = 1.0f;     // for Filled: share drawn, left to right
    float cornerRadius = 0.0f;   // rounded plain panel when no sprite (reference pixels)

    bool hasSprite() const { return !sprite.empty(); }

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<Image>();
        copyGraphicTo(*c);
        c->sprite = sprite;
        c->type = type;
        c->preserveAspect = preserveAspect;
        c->fillAmount = fillAmount;
        c->cornerRadius = cornerRadius;
        return c;
    }
};

} // namespace engine
