#pragma once
#include "engine/node/LayoutGroup.h"

#include <memory>

namespace engine {

// Children in a column, top to bottom (bottom to top with reverseArrangement).
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<VerticalLayoutGroup>();
        copyGroupTo(*c);
        return c;
    }
};

} // namespace engine
