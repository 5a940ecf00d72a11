/*
 * Hides all three shadings before showing one, and lifts the icon and label by the bottom inset;
 * parts that are not set are skipped.
 */
#include "ui/TabBarButton.h"

#include "engine/node/Node.h"

namespace game {

void TabBarButton::SetActiveShadingImageType(ShadingImageType type, bool) {
    DeactiveAllShadingsImgs();
    engine::Node* shown = type == ShadingImageType::Left ? shadingImgLeft.get()
                          : type == ShadingImageType::Mid ? shadingImgMid.get()
                                                          : shadingImgRight.get();
    if (shown) shown->setActive(true);
}

void TabBarButton::DeactiveAllShadingsImgs() {
    for (auto* n : {shadingImgLeft.get(), shadingImgMid.get(), shadingImgRight.get()})
        if (n) n->setActive(false);
}

// Adds to the current position, so calls accumulate: an inset of 34 takes y from 10 to 27, a
// second call to 44.
void TabBarButton::CorrectBySafeArea(float saBottom) {
    for (auto* n : {imgIcon.get(), buttonLabel.get()}) {
        if (!n) continue;
        engine::Vec2 p = n->anchoredPosition();
        n->setAnchoredPosition({p.x, p.y + saBottom / 2.0f});
    }
}

} // namespace game
