/*
 * Combines the canvas groups that apply to a node by walking from it towards the root, multiplying
 * alphas and joining each flag with a logical and.
 */
#include "engine/node/Graphic.h"

#include "engine/node/Node.h"

namespace engine {
namespace {
template <typename F>
void forEachGroup(const Node& node, F&& f) {
    for (const Node* n = &node; n; n = n->parent()) {
        auto* g = static_cast<const CanvasGroup*>(n->firstOfKind(kKindCanvasGroup));
        if (!g) continue;
        f(*g);
        // Tested after f has run, so the group that ignores its parents still counts: alpha 0.5
        // here under a parent's 0.2 gives 0.5, not 0.1.
        if (g->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::groupAlpha(const Node& node) {
    float a = 1.0f;
    forEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::groupBlocksRaycasts(const Node& node) {
    bool b = true;
    forEachGroup(node, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts; });
    return b;
}

bool CanvasGroup::groupInteractable(const Node& node) {
    bool b = true;
    forEachGroup(node, [&](const CanvasGroup& g) { b = b && g.interactable; });
    return b;
}

} // namespace engine
