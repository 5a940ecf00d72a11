#pragma once

namespace engine {

// A component that sets its own node's rectangle in the layout pass (a safe-area panel of the
// game, say), before the node's layout groups place its children. Components outside the engine
// implement it; the pass finds them among the node's layout controllers.
class ILayoutSelfController {
public:
    // Layout pass only: axis 0 (x), then axis 1 (y).
    virtual void setLayout(int axis) = 0;

protected:
    ~ILayoutSelfController() = default;
};

} // namespace engine
