#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

enum class ShadingImageType { Left = 0, Mid = 1, Right = 2 };

// A button of the game's tab bar (TabBarVC): an icon and a label, and three shading pictures
// that darken an unselected tab on the side facing the selected one. The tap itself is the
// engine::Button on the same node.
class TabBarButton : public engine::Component {
public:
    engine::WeakRef<engine::Node> imgIcon;
    engine::WeakRef<engine::Node> buttonLabel;
    engine::WeakRef<engine::Node> shadingImgLeft;
    engine::WeakRef<engine::Node> shadingImgMid;
    engine::WeakRef<engine::Node> shadingImgRight;

    // Shows the shading of `shadingImageType` and hides the other two (`isActive` is not used).
    void SetActiveShadingImageType(ShadingImageType shadingImageType, bool isActive);
    void DeactiveAllShadingsImgs();
    // Raises the icon and the label by half the bottom inset (the bar grew by the whole inset).
    void CorrectBySafeArea(float saBottom);
};

} // namespace game
