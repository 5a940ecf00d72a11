/*
 * Measures and places the children of a row or column, one axis per call. calculateLayoutInput
 * gathers the participating children into children_ and sums or maximizes their sizes into the
 * three totals; setLayout then turns those totals and the group's own size into child positions
 * and empties the list again. The two must therefore run as a pair for an axis, with the node's
 * size along it settled in between. Outside the pass, lateUpdate compares a hash of the inputs
 * with the last one and flags the node when it differs.
 */
#include "engine/node/LayoutGroup.h"

#include "engine/node/LayoutUtility.h"
#include "engine/node/Node.h"

#include <algorithm>

namespace engine {

// Copies settings only. The totals, the child list and signature_ stay behind, so the copy's first
// lateUpdate compares against its own initial signature.
void LayoutGroup::copyGroupTo(LayoutGroup& g) const {
    g.padding = padding;
    g.spacing = spacing;
    g.childAlignment = childAlignment;
    g.childControlWidth = childControlWidth;
    g.childControlHeight = childControlHeight;
    g.childForceExpandWidth = childForceExpandWidth;
    g.childForceExpandHeight = childForceExpandHeight;
    g.reverseArrangement = reverseArrangement;
}

void LayoutGroup::onEnable() { node().markLayoutDirty(); }
void LayoutGroup::onDisable() { node().markLayoutDirty(); }

void LayoutGroup::lateUpdate() {
    // Texts, sprites and overrides of the children are plain data: poll a cheap signature
    // instead of asking every writer to remember to mark the layout dirty.
    std::uint64_t sig = LayoutUtility::inputSignature(node());
    // The weights 1, 31 and 961 tell the sides apart: one unit on the left adds 1, the same unit
    // on the right adds 31.
    sig = sig * 1099511628211ull ^ static_cast<std::uint64_t>(padding.left + 31 * padding.right + 961 * padding.top) ^
          (static_cast<std::uint64_t>(padding.bottom) << 40);
    sig = sig * 1099511628211ull ^ static_cast<std::uint64_t>(spacing * 64.0f) ^ (static_cast<std::uint64_t>(childAlignment) << 48) ^
          (static_cast<std::uint64_t>(childControlWidth) << 56) ^ (static_cast<std::uint64_t>(childControlHeight) << 57) ^
          (static_cast<std::uint64_t>(childForceExpandWidth) << 58) ^ (static_cast<std::uint64_t>(childForceExpandHeight) << 59) ^
          (static_cast<std::uint64_t>(reverseArrangement) << 60);
    // The multiplication makes the order of the children count, so swapping two different siblings
    // alters the hash too. Grandchildren are left to the groups that hold them, which poll for
    // themselves.
    for (auto& c : node().children()) sig = sig * 1099511628211ull ^ LayoutUtility::inputSignature(*c);
    if (sig != signature_) {
        signature_ = sig;
        node().markLayoutDirty();
    }
}

void LayoutGroup::gatherChildren(int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    auto& out = children_[axis];
    out.clear();
    auto& kids = node().children();
    const std::size_t n = kids.size();
    for (std::size_t k = 0; k < n; ++k) {
        Node& c = *kids[reverseArrangement ? n - 1 - k : k];
        if (!c.activeSelf() || c.destroyRequested()) continue;
        LayoutSizes s = LayoutUtility::sizes(c, axis);
        if (s.ignoreLayout) continue;
        Child ch{&c, s.min, s.preferred, s.flexible};
        if (!control) {
            // Only placed: the child keeps the size it has.
            ch.min = ch.pref = axis == 0 ? c.rectValue().sizeDelta.x : c.rectValue().sizeDelta.y;
            ch.flex = 0;
        }
        // This comes after the reset above, so an uncontrolled child still gets a growing slot; it
        // keeps its own size and is aligned inside that slot.
        if (expand) ch.flex = std::max(ch.flex, 1.0f);
        out.push_back(ch);
    }
}

void LayoutGroup::calculateLayoutInput(int axis) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float totalMin = combinedPadding, totalPref = combinedPadding, totalFlex = 0;
    // True when the axis runs across the arrangement: x for a column, y for a row.
    const bool alongOtherAxis = vertical_ != (axis == 1);
    gatherChildren(axis);
    for (const Child& c : children_[axis]) {
        if (alongOtherAxis) {
            totalMin = std::max(c.min + combinedPadding, totalMin);
            totalPref = std::max(c.pref + combinedPadding, totalPref);
            totalFlex = std::max(c.flex, totalFlex);
        } else {
            totalMin += c.min + spacing;
            totalPref += c.pref + spacing;
            totalFlex += c.flex;
        }
    }
    // The loop added one gap per child, but n children have n - 1 gaps. Three children of 100 with
    // spacing 10 and padding 20 give 20 + 330 - 10 = 340. An empty group added no gap and asks for
    // its padding alone.
    if (!alongOtherAxis && !children_[axis].empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = std::max(totalMin, totalPref);
    totalFlexible_[axis] = totalFlex;
}

float LayoutGroup::startOffset(int axis, float available, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - required;
    int a = static_cast<int>(childAlignment);
    // The enum is a 3 x 3 grid read row by row: MiddleRight is 5, so 5 % 3 = 2 gives 1.0 across
    // and 5 / 3 = 1 gives 0.5 down. A negative surplus shifts the content outwards by the same
    // share.
    float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::setChildAlongAxis(Node& child, int axis, float pos, float size, bool setSize) const {
    // Children hang from the group's top-left corner; positions run right and down from it.
    RectTransform& r = child.drivenRect();
    // With both anchors on one point, sizeDelta is the child's full size and not an addition to
    // the parent's.
    r.anchorMin = r.anchorMax = {0, 1};
    if (setSize) {
        (axis == 0 ? r.sizeDelta.x : r.sizeDelta.y) = size;
    } else {
        size = axis == 0 ? r.sizeDelta.x : r.sizeDelta.y;
    }
    // pos is the child's near edge, while anchoredPosition places its pivot. With pos 10, size 100
    // and a centred pivot, x becomes 60; a height of 40 gives y = -10 - 20 = -30.
    if (axis == 0) r.anchoredPosition.x = pos + size * r.pivot.x;
    else r.anchoredPosition.y = -pos - size * (1.0f - r.pivot.y);
}

void LayoutGroup::setLayout(int axis) {
    const Rect own = node().ownRect();
    const float size = axis == 0 ? own.width : own.height;
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const int a = static_cast<int>(childAlignment);
    const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    const bool alongOtherAxis = vertical_ != (axis == 1);
    auto& kids = children_[axis];

    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (const Child& c : kids) {
            // Lower bound first, as the engine this mirrors does: a preferred size below the
            // minimum then wins over the minimum (std::clamp would be undefined there).
            const float hi = c.flex > 0 ? size : c.pref;
            // In a group 300 wide with padding 20, inner is 280: a preferred 200 stays 200, a
            // flexible child gets 280, and a minimum of 320 overflows the group.
            float required = inner < c.min ? c.min : (inner > hi ? hi : inner);
            float start = startOffset(axis, size, required);
            if (control) {
                setChildAlongAxis(*c.node, axis, start, required, true);
            } else {
                float cur = axis == 0 ? c.node->rectValue().sizeDelta.x : c.node->rectValue().sizeDelta.y;
                setChildAlongAxis(*c.node, axis, start + (required - cur) * alignment, 0, false);
            }
        }
        // The list holds plain node pointers, so it must not outlive the pass. A second setLayout
        // without new measuring places nothing.
        kids.clear();
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        if (totalFlexible_[axis] == 0) pos = startOffset(axis, size, totalPreferred_[axis] - combinedPadding);
        else flexMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero; each child then starts from its minimum. With totals 100
    // and 300 and a size of 250, children get 0.75 of the way from minimum to preferred.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (const Child& c : kids) {
        // Two children preferring 100 each, flexible 1 and 3, in a size of 280 without padding or
        // spacing share a surplus of 80: the multiplier is 20 and they get 120 and 160.
        float childSize = c.min + (c.pref - c.min) * minMaxLerp + c.flex * flexMultiplier;
        if (control) {
            setChildAlongAxis(*c.node, axis, pos, childSize, true);
        } else {
            float cur = axis == 0 ? c.node->rectValue().sizeDelta.x : c.node->rectValue().sizeDelta.y;
            setChildAlongAxis(*c.node, axis, pos + (childSize - cur) * alignment, 0, false);
        }
        pos += childSize + spacing;
    }
    kids.clear();
}

} // namespace engine
