#pragma once
#include <cstdint>

namespace engine {

class Node;

// What a node asks of its parent's layout group along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;  // never below min
    float flexible = 0;
    bool ignoreLayout = false;
};

// The sizes a node asks of its parent's layout group along one axis (0 = x, 1 = y), from every
// source on the node: its own layout group (as last computed), a LayoutElement, its label's
// text, its image's sprite. For each size the source of the highest priority that sets it wins;
// among equal priorities the largest value. Unset sizes read 0.
struct LayoutUtility {
    // All three in one look at the node's components.
    static LayoutSizes sizes(const Node& node, int axis);
    static float minSize(const Node& node, int axis) { return sizes(node, axis).min; }
    static float preferredSize(const Node& node, int axis) { return sizes(node, axis).preferred; }
    static float flexibleSize(const Node& node, int axis) { return sizes(node, axis).flexible; }
    // The node takes part in its parent's group: active and not ignoring layout.
    static bool participates(const Node& node);
    // Changes whenever anything that feeds the sizes above changes (text, sprite, overrides,
    // active state); the groups and fitters poll it to notice such changes.
    static std::uint64_t inputSignature(const Node& node);
};

} // namespace engine
