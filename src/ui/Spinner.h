#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// A turning picture: one clockwise turn every `period` seconds, without end, while animating.
class Spinner : public engine::Component {
public:
    engine::WeakRef<engine::Node> spinner;  // the turning image; null: its own node
    float period = 5.0f;

    // Shows the image and starts turning it from 0 degrees.
    void StartAnimation();
    // Stops the turning and hides the image.
    void StopAnimation();
    // Stops the turning where it stands (the image stays as it is).
    void StopTurning();
    bool IsAnimating() const;

private:
    engine::Node& image();
};

} // namespace game
