/*
 * Sizes a node to its content by writing the size delta on its driven rectangle. lateUpdate only
 * detects change: it compares a signature of the layout inputs with the last one and marks the
 * layout dirty, leaving setLayout to do the sizing for one axis at a time.
 */
#include "engine/node/ContentSizeFitter.h"

#include "engine/node/LayoutUtility.h"
#include "engine/node/Node.h"

namespace engine {

void ContentSizeFitter::onEnable() { node().markLayoutDirty(); }

void ContentSizeFitter::lateUpdate() {
    // Each mode is 0 to 2 and takes two bits, at 60 and 62, so switching a fit mode also changes
    // the signature.
    std::uint64_t sig = LayoutUtility::inputSignature(node()) ^ (static_cast<std::uint64_t>(horizontalFit) << 60) ^
                        (static_cast<std::uint64_t>(verticalFit) << 62);
    if (sig != signature_) {
        signature_ = sig;
        node().markLayoutDirty();
    }
}

void ContentSizeFitter::setLayout(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::minSize(node(), axis) : LayoutUtility::preferredSize(node(), axis);
    // Keep the anchors: the size delta is what the anchors' span leaves over.
    float parentSize = 0;
    if (!node().isSpaceRoot()) {
        Rect pr = node().parent()->ownRect();
        parentSize = axis == 0 ? pr.width : pr.height;
    }
    RectTransform& r = node().drivenRect();
    // Example: in a parent 200 wide, anchors 0.25 to 0.75 span half, so a wanted width of 130
    // stores 130 - 200 * 0.5 = 30.
    float span = axis == 0 ? r.anchorMax.x - r.anchorMin.x : r.anchorMax.y - r.anchorMin.y;
    (axis == 0 ? r.sizeDelta.x : r.sizeDelta.y) = size - parentSize * span;
}

std::unique_ptr<Component> ContentSizeFitter::clone() const {
    auto c = std::make_unique<ContentSizeFitter>();
    c->horizontalFit = horizontalFit;
    c->verticalFit = verticalFit;
    return c;
}

} // namespace engine
