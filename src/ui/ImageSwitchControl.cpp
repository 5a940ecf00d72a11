/*
 * Keeps one on/off flag and redraws two pictures from it. A tap goes through Tapped to Switch,
 * which flips the flag, redraws with a fade and then tells the listeners. SetOn sets the flag and
 * redraws but emits nothing, so code that sets the switch does not hear itself.
 */
#include "ui/ImageSwitchControl.h"

#include "engine/node/Button.h"
#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace game {

void ImageSwitchControl::onEnable() {
    // Binds on the first enable that finds a Button; without one, the next enable tries again.
    if (bound_) return;
    if (auto* b = node().getComponent<engine::Button>()) {
        tap_ = b->onClick.connect([this] { Tapped(); });
        bound_ = true;
    }
}

void ImageSwitchControl::Tapped() {
    if (disableTurnOffOnTap && isOn) return;
    Switch();
}

void ImageSwitchControl::Switch() {
    isOn = !isOn;
    UpdateView(true);
    SwitchDidChangeState.emit(isOn, *this);
}

void ImageSwitchControl::SetOn(bool on, bool animate) {
    isOn = on;
    UpdateView(animate);
}

void ImageSwitchControl::UpdateView(bool animate) {
    if (engine::Node* off = imageOff.get()) {
        // Ends a fade still running, which would otherwise go on writing its old alpha over the
        // new one.
        engine::tweens().kill(*off, engine::TweenEnd::Drop);
        const float alpha = isOn ? 0.0f : 1.0f;
        if (animate && animTime > 0) {
            engine::tweens().to(*off, engine::TweenProperty::Alpha, alpha, animTime).ease(engine::Ease::OutSine);
        } else if (auto* cg = static_cast<engine::CanvasGroup*>(off->firstOfKind(engine::kKindCanvasGroup))) {
            // A group's alpha covers the whole subtree, so it is preferred to a single graphic.
            cg->alpha = alpha;
        } else if (auto* g = static_cast<engine::Graphic*>(off->firstOfKind(engine::kKindGraphic))) {
            g->color.a = alpha;
        }
    }
    if (engine::Node* on = imageOn.get()) {
        if (isOn) on->setActive(true);
        else if (hideImageONWhenSwitchedToOFF) on->setActive(false);
    }
}

} // namespace game
