#pragma once
#include "engine/core/Math.h"
#include "engine/node/Node.h"
#include "ui/BasePopupVC.h"

#include <string>

namespace game {

// The parts of a standard popup: a full-screen root with the popup's CanvasGroup, a
// full-screen darkening background that catches taps ("Bg", with an EventTrigger), and the
// body panel in the middle ("Body"). A Pop popup's body is a speech bubble with four tails
// ("Tail0".."Tail3": left, top, right, bottom side) and a clear background.
struct PopupFrame {
    engine::Node* root = nullptr;
    engine::Node* bg = nullptr;
    engine::Node* body = nullptr;
};

class PopupPrefab {
public:
    enum class Motion { Scale, SlideIn, Pop };

    // Builds the frame under `parent` (its last child). No view yet.
    static PopupFrame BuildFrame(engine::Node& parent, const std::string& name, engine::Vec2 bodySize, Motion motion);

    // Frame, view of class VC and the animator of `motion`, wired together; returns the root
    // (the popup template's prefab function). The view is still to be set up by its caller.
    template <typename VC>
    static engine::Node& Build(engine::Node& parent, const std::string& name, engine::Vec2 bodySize, Motion motion) {
        PopupFrame f = BuildFrame(parent, name, bodySize, motion);
        auto& vc = f.root->addComponent<VC>();
        Wire(vc, f, motion);
        return *f.root;
    }

    // Adds the animator and points the view at the frame's background.
    static void Wire(BasePopupVC& view, const PopupFrame& frame, Motion motion);
};

} // namespace game
