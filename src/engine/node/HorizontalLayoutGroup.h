#pragma once
#include "engine/node/LayoutGroup.h"

#include <memory>

namespace engine {

// Children in a row, left to right (right to left with reverseArrangement).
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<HorizontalLayoutGroup>();
        copyGroupTo(*c);
        return c;
    }
};

} // namespace engine
