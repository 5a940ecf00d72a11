#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace engine {
class Button;
}

namespace game {

class ImageSwitchControl;

// Makes a whole settings row act as its control: when the row starts it takes the row's own
// button (on the row's node); a tap on the row then toggles the row's switch when that switch
// is active, and fires the row's picture button when that is active. Taps on the switch or the
// picture button themselves reach only them.
class SettingsCellVC : public engine::Behaviour {
public:
    engine::WeakRef<ImageSwitchControl> _switchControl;  // may be unset or inactive
    engine::WeakRef<engine::Button> _imageControl;       // may be unset or inactive

    void RowTapped();

protected:
    void start() override;

private:
    engine::WeakRef<engine::Button> _button;
    engine::ScopedConnection tap_;
};

} // namespace game
