#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {

class Node;

// Something drawn in the node's rectangle with a tint colour. The renderer draws graphics in
// tree order with drawColor() (times the CanvasGroup alpha above them); the event system hits
// only those with raycastTarget set that are enabled.
class Graphic : public Component {
public:
    Graphic() : Component(kKindGraphic) {}
    Color color{1, 1, 1, 1};
    // State feedback multiplied onto color (a button's pressed tint), so the authored colour
    // survives it. Not copied by clone: a copy starts in its normal state.
    Color tint{1, 1, 1, 1};
    bool raycastTarget = true;
    bool enabled = true;

    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

protected:
    void copyGraphicTo(Graphic& g) const {
        g.color = color;
        g.raycastTarget = raycastTarget;
        g.enabled = enabled;
    }
};

// Fades and gates a whole subtree: alpha multiplies the alpha of every graphic below it (an
// alpha of 0 also hides the subtree from pointers); blocksRaycasts false lets pointers through;
// interactable false turns buttons below it off; ignoreParentGroups starts a fresh chain here.
class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(kKindCanvasGroup) {}
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for `node` of every group on it and above it, up to and including
    // the first with ignoreParentGroups. No group: 1 / true / true.
    static float groupAlpha(const Node& node);
    static bool groupBlocksRaycasts(const Node& node);
    static bool groupInteractable(const Node& node);

    std::unique_ptr<Component> clone() const override {
        auto c = std::make_unique<CanvasGroup>();
        c->alpha = alpha;
        c->interactable = interactable;
        c->blocksRaycasts = blocksRaycasts;
        c->ignoreParentGroups = ignoreParentGroups;
        return c;
    }
};

} // namespace engine
