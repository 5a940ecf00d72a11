#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

namespace engine {
class Image;
}

namespace game {

// A two-state button (the game scene's button to the next level): its node is shown exactly
// while on, and its image takes the colour of the state.
class StateButton : public engine::Component {
public:
    engine::WeakRef<engine::Image> image;
    engine::Color onStateColor{1, 1, 1, 1};
    engine::Color offStateColor{0.78f, 0.78f, 0.78f, 1};

    bool IsOn() const { return isOn; }
    void Setup(bool on) { SetState(on); }
    void SetState(bool on);
    // Gives the image the colour of the current state.
    void ChangeColor();

private:
    bool isOn = false;
};

} // namespace game
