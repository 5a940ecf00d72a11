/*
 * Keeps the on/off state and paints the knob to match, by a colour tween or at once. Taps pass
 * through Switch(), which paints before it reports, so listeners read the new state.
 */
#include "ui/SwitchControl.h"

#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace game {

void SwitchControl::onEnable() {
    // Bound when first active: the scene adds the button before or after this component.
    if (bound_) return;
    if (auto* b = node().getComponent<engine::Button>()) {
        tap_ = b->onClick.connect([this] { Tapped(); });
        bound_ = true;
    }
}

void SwitchControl::Tapped() {
    // This holds back taps only; code that calls Switch() can still turn it off.
    if (disableTurnOffOnTap && isOn) return;
    Switch();
}

void SwitchControl::Switch() {
    isOn = !isOn;
    UpdateView(true);
    SwitchDidChangeState.emit(isOn, *this);
}

void SwitchControl::SetOn(bool on, bool animate) {
    isOn = on;
    UpdateView(animate);
}

void SwitchControl::UpdateView(bool animate) {
    engine::Node* k = knob.get();
    if (!k) return;
    // A fade still running would go on writing its colour over the new one.
    engine::tweens().kill(*k, engine::TweenEnd::Drop);
    const engine::Color target = isOn ? colorOn : colorOff;
    if (animate && animTime > 0) {
        engine::tweens().to(*k, engine::TweenProperty::Color, target, animTime).ease(engine::Ease::OutSine);
    } else if (auto* g = static_cast<engine::Graphic*>(k->firstOfKind(engine::kKindGraphic))) {
        g->color = target;
    }
}

} // namespace game
