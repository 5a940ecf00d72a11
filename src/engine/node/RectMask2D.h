#pragma once
#include "engine/node/Component.h"

#include <memory>

namespace engine {

// Clips its subtree to its rectangle, both when drawn and when hit by pointers (a scroll
// view's viewport).
class RectMask2D : public Component {
public:
    RectMask2D() : Component(kKindRectMask) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<RectMask2D>(); }
};

} // namespace engine
