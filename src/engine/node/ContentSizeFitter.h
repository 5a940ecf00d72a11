#pragma once
#include "engine/node/Component.h"

#include <cstdint>

namespace engine {

// Sizes its own node to the node's minimum or preferred size (from a layout group on it, its
// label's text, its image's sprite, a LayoutElement), keeping the anchors. Changes of that
// content are noticed in lateUpdate and laid out in the same frame.
class ContentSizeFitter : public Behaviour {
public:
    ContentSizeFitter() : Behaviour(kKindLayoutController) {}
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Layout pass only.
    void setLayout(int axis);

    std::unique_ptr<Component> clone() const override;

protected:
    void lateUpdate() override;
    void onEnable() override;

private:
    std::uint64_t signature_ = 0;
};

} // namespace engine
