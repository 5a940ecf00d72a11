#pragma once
#include <cstdint>

namespace engine {

class Node;

// The sizes a node asks of its parent's layout group along one axis (0 = x, 1 = y), from every
// source on the node: its own layout group (as last computed), a LayoutElement, its label's
// text, its image's sprite. For each size the source of the highest priority that sets it wins;
// among equal priorities the largest value. Unset sizes read 0.
struct LayoutUtility {
    static float minSize(const Node& node, int axis);
    // Never below minSize.
    static float preferredSize(const Node& node, int axis);
    static float flexibleSize(const Node& node, int axis);
    // The node takes part in its parent's group: active and not ignoring layout.
    static bool participates(const Node& node);
    // Changes whenever anything that feeds the sizes above changes (text, sprite, overrides,
    // active state); the groups and fitters poll it to notice such changes.
    static std::uint64_t inputSignature(const Node& node);
};

} // namespace engine
