#pragma once
#include "engine/node/Component.h"

namespace engine {

// Per-node overrides for the layout groups: sizes below 0 are unset and leave the value to the
// node's other content (a group on it, its label, its image). ignoreLayout takes the node out
// of its parent's group altogether: the group neither places nor counts it.
// Plain fields: after changing them at run time the owning group notices in its next
// lateUpdate (or call node().markLayoutDirty()).
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    // Beats content of lower priority (groups, labels and images have 0).
    int layoutPriority = 1;

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<LayoutElement>();
        *c = *this;
        return c;
    }

    LayoutElement() : Component(kKindLayoutElement) {}

private:
    LayoutElement& operator=(const LayoutElement& o) {
        ignoreLayout = o.ignoreLayout;
        minWidth = o.minWidth;
        minHeight = o.minHeight;
        preferredWidth = o.preferredWidth;
        preferredHeight = o.preferredHeight;
        flexibleWidth = o.flexibleWidth;
        flexibleHeight = o.flexibleHeight;
        layoutPriority = o.layoutPriority;
        return *this;
    }
};

} // namespace engine
