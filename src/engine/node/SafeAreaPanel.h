#pragma once
#include "engine/node/Component.h"

namespace engine {

// Shrinks its node to the screen's safe area (engine::SafeArea) by setting its anchors, each
// edge only when its flag is set. Meant for a node whose parent fills the canvas. Applied by
// every layout pass; a change of the insets lays every canvas out again.
class SafeAreaPanel : public Component {
public:
    SafeAreaPanel() : Component(kKindLayoutController) {}
    bool applyLeft = true, applyTop = true, applyRight = true, applyBottom = true;

    // Layout pass only.
    void setLayout(int axis);

    std::unique_ptr<Component> clone() const override;
};

} // namespace engine
