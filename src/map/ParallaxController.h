#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// Horizontally drifting scenery: after every other per-frame step, the node moves sideways by
// parallaxK times how far the followed view moved sideways since the last frame. Its height is
// left alone, and it is written only when it changes. The followed node stands for the camera
// (a scrolled content or any node that moves with the view).
class ParallaxController : public engine::Behaviour {
public:
    float parallaxK = 0.5f;
    engine::WeakRef<engine::Node> cameraToFollow;
    engine::Vec2 cameraPreviousPos;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    bool recorded_ = false;
};

} // namespace game
