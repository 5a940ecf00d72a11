/*
 * Shifts the node by a fraction of the camera's sideways movement, measured from the position
 * recorded in awake or, failing that, in the first lateUpdate that finds a camera.
 */
#include "map/ParallaxController.h"

#include "engine/node/Node.h"

namespace game {

void ParallaxController::awake() {
    if (engine::Node* camera = cameraToFollow.get()) {
        cameraPreviousPos = camera->worldPosition();
        recorded_ = true;
    }
}

void ParallaxController::lateUpdate() {
    engine::Node* camera = cameraToFollow.get();
    if (!camera) return;
    const engine::Vec2 now = camera->worldPosition();
    if (!recorded_) {  // the camera was given after creation: start from where it is
        cameraPreviousPos = now;
        recorded_ = true;
        return;
    }
    // With parallaxK at 0.5, a camera step of 10 moves the node 5.
    const float dx = (now.x - cameraPreviousPos.x) * parallaxK;
    if (dx != 0.0f) {
        const engine::Vec2 p = node().worldPosition();
        node().setWorldPosition({p.x + dx, p.y});
    }
    cameraPreviousPos = now;
}

} // namespace game
