#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// An on/off switch whose knob changes colour. A tap on the engine::Button of its node flips
// it (unless disableTurnOffOnTap holds while it is on) and reports the new state; SetOn changes
// it without a report.
class SwitchControl : public engine::Behaviour {
public:
    // Raised by Switch() with the new state and the switch (alive during the call).
    engine::Signal<bool, SwitchControl&> SwitchDidChangeState;

    engine::WeakRef<engine::Node> knob;  // its Graphic is recoloured
    engine::Color colorOn = engine::Color::rgba8(42, 165, 149);
    engine::Color colorOff = engine::Color::rgba8(200, 190, 180);
    float animTime = 0.2f;
    bool disableTurnOffOnTap = false;

    bool IsOn() const { return isOn; }
    void SetOn(bool on, bool animate);
    void Switch();
    void UpdateView(bool animate);

protected:
    void onEnable() override;

private:
    void Tapped();
    bool isOn = false;
    bool bound_ = false;
    engine::ScopedConnection tap_;
};

} // namespace game
