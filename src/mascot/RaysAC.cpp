#include "mascot/RaysAC.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

#include <string>

namespace game {

float RaysAC::PeriodFor(float speed, const char* what) {
    if (speed > 0) return 100.0f / speed;
    // A zero speed would make an endless tween of zero length (or a division by zero).
    engine::Log::error(std::string("RaysAC: ") + what + " must be above 0; using 10");
    return 10.0f;
}

void RaysAC::start() {
    if (playOnAwake && !isPlaying) Play();
}

engine::Routine RaysAC::Animate() {
    engine::Log::message("Animate rays");
    // Taken when it plays: the values are set after the component is made, and it may play
    // before its first frame.
    aplhaTime = PeriodFor(changeAlphaSpeed, "changeAlphaSpeed");
    if (engine::Node* r = rotateTransform.get()) {
        const float from = r->rectValue().localRotation;
        const float turn = clockwise ? -360.0f : 360.0f;
        engine::tweens().kill(*r, engine::TweenEnd::Drop);
        engine::tweens()
            .to(*r, engine::TweenProperty::Rotation, from + turn, PeriodFor(rotateSpeed, "rotateSpeed"))
            .from(from)
            .ease(engine::Ease::Linear)
            .loops(-1, engine::LoopType::Restart);
    }
    startRoutine(AlphaLoop());
    auto frame = engine::nextFrame();
    co_await frame;
}

engine::Routine RaysAC::AlphaLoop() {
    for (;;) {
        const bool wasSet = switchAlpha;
        switchAlpha = !switchAlpha;
        const float target = wasSet ? engine::Random::shared().range(0.1f, 0.5f) : engine::Random::shared().range(0.5f, 1.0f);
        if (engine::Node* a = alphaTransform.get()) engine::tweens().to(*a, engine::TweenProperty::Alpha, target, aplhaTime);
        auto frame = engine::nextFrame();
        co_await frame;
        auto fade = engine::seconds(aplhaTime);
        co_await fade;
    }
}

} // namespace game
