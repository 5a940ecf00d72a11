#pragma once
#include "engine/node/Component.h"

namespace engine {

// Scales its node down, evenly about its pivot, when it is taller or wider than its parent's
// rectangle, and back to 1 when it fits: for content sized once (boxes laid out for the room
// of the moment) that must stay inside a parent whose room later shrinks, as on a window
// resize. Applied by every layout pass, after the node's own size is settled (content-size
// fitters), so a resize is answered in the same pass.
class ShrinkToFit : public Component {
public:
    ShrinkToFit() : Component(kKindLayoutController) {}

    // Layout pass only.
    void setLayout(int axis);

    std::unique_ptr<Component> clone() const override;
};

} // namespace engine
