#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <array>

namespace engine {
class Node;
}

namespace game {

class PopupsController;

// Controller of the widget gallery (the test scene): keeps one sample popup open on each of
// its three popup stages, one per animator, opening it again a moment after it closes, so
// the animations can be watched in a window and seen in a single screenshot.
class CheatSceneSC : public engine::Behaviour {
public:
    struct Stage {
        engine::WeakRef<PopupsController> popups;
        engine::WeakRef<engine::Node> pointAt;  // the speech bubble's target; null for others
        const char* title = "";
        float reopenAt = 0;  // game time
    };
    std::array<Stage, 3> stages;
    float autohideAfter = 3.0f;
    float reopenDelay = 0.6f;

protected:
    void update() override;

private:
    void open(Stage& stage);
};

} // namespace game
