#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace engine {
class Node;
}

namespace game {

// An on/off switch that cross-fades two pictures: imageOff fades out when on and in when off;
// imageOn is shown when on and, with hideImageONWhenSwitchedToOFF, hidden when off. Taps and
// reports as SwitchControl.
class ImageSwitchControl : public engine::Behaviour {
public:
    engine::Signal<bool, ImageSwitchControl&> SwitchDidChangeState;

    engine::WeakRef<engine::Node> imageOn;
    engine::WeakRef<engine::Node> imageOff;
    float animTime = 0.2f;
    bool disableTurnOffOnTap = false;
    bool hideImageONWhenSwitchedToOFF = false;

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
