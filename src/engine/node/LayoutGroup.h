#pragma once
#include "engine/node/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;

// Padding inside a layout group, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Where children sit in the group's rectangle when they do not fill it.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Lays its active children out in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order, with the usual UI engine's rules:
//  - along the row, each child gets its preferred size when there is room, shrinks towards its
//    minimum when there is not, and shares any surplus by its flexible size;
//  - across the row, a child fills the group (less padding) when it is flexible, else takes its
//    preferred size, aligned by childAlignment;
//  - childControlWidth/Height: the group sets the children's sizes (otherwise only their
//    positions, with their own sizeDelta); childForceExpand: every child counts as flexible.
// The group drives its children's anchors (to its top-left corner), positions and sizes; it
// reports min/preferred/flexible sizes to its own parent's group and to a ContentSizeFitter.
// Changes of its fields, or of its children's texts, sprites and LayoutElements, are noticed in
// lateUpdate and laid out in the same frame.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    bool isVertical() const { return vertical_; }

    // As of the last layout, along axis 0 (x) or 1 (y).
    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Layout pass only: bottom-up measuring, then top-down placing, one axis at a time.
    void calculateLayoutInput(int axis);
    void setLayout(int axis);

protected:
    explicit LayoutGroup(bool vertical) : Behaviour(kKindLayoutGroup), vertical_(vertical) {}
    void copyGroupTo(LayoutGroup& g) const;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Child {
        Node* node;
        float min, pref, flex;
    };
    // The participating children with their sizes along `axis`, in arrangement order.
    void gatherChildren(int axis);
    float startOffset(int axis, float available, float requiredSpaceWithoutPadding) const;
    void setChildAlongAxis(Node& child, int axis, float pos, float size, bool setSize) const;

    bool vertical_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    std::uint64_t signature_ = 0;
    // Filled by calculateLayoutInput, used by setLayout of the same pass; valid only in between.
    std::vector<Child> children_[2];
};

} // namespace engine
