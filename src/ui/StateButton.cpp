/*
 * Stores the state, shows or hides the node by it, then colours the image from the stored value.
 */
#include "ui/StateButton.h"

#include "engine/node/Image.h"
#include "engine/node/Node.h"

namespace game {

void StateButton::SetState(bool on) {
    isOn = on;
    node().setActive(on);
    ChangeColor();
}

void StateButton::ChangeColor() {
    if (engine::Image* i = image.get()) i->color = isOn ? onStateColor : offStateColor;
}

} // namespace game
