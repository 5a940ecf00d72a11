#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {

// Something drawn in the node's rectangle with a tint colour. The renderer draws graphics in
// tree order; the event system hits only those with raycastTarget set.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    bool enabled = true;

protected:
    void copyGraphicTo(Graphic& g) const {
        g.color = color;
        g.raycastTarget = raycastTarget;
        g.enabled = enabled;
    }
};

// Fades and gates a whole subtree: alpha multiplies the alpha of every graphic below it;
// blocksRaycasts false lets pointers through; ignoreParentGroups starts a fresh chain.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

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
