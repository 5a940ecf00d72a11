/*
 * Turns an image with one endless rotation tween; whether it is animating is asked of the tween
 * system, so no flag has to be kept in step.
 */
#include "ui/Spinner.h"

#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace game {

engine::Node& Spinner::image() { return spinner.get() ? *spinner.get() : node(); }

void Spinner::StartAnimation() {
    engine::Node& img = image();
    img.setActive(true);
    engine::tweens().kill(img, engine::TweenEnd::Drop);
    // Starting from 0 makes each loop a full turn to -360 degrees, so the restart shows no jump.
    img.rect().localRotation = 0;
    engine::tweens()
        .to(img, engine::TweenProperty::Rotation, -360.0f, std::max(0.01f, period))
        .ease(engine::Ease::Linear)
        .loops(-1, engine::LoopType::Restart);
}

void Spinner::StopTurning() { engine::tweens().kill(image(), engine::TweenEnd::Drop); }

void Spinner::StopAnimation() {
    StopTurning();
    image().setActive(false);
}

bool Spinner::IsAnimating() const {
    const engine::Node& img = spinner.get() ? *spinner.get() : node();
    return engine::tweens().isTweening(img);
}

} // namespace game
