/*
 * Fades map art in once its picture is there, then may start an idle motion. Hide() sets alpha to
 * 0, ShowUp() waits for the sprite and runs the fade, and Animate() is the step that the breathing
 * variant replaces with endless tweens owned by its node.
 */
#include "map/AnimatedElementOnMap.h"

#include "engine/core/Log.h"
#include "engine/node/Graphic.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"

namespace game {

engine::Image* AnimatedElementOnMap::image() const { return node().getComponent<engine::Image>(); }

void AnimatedElementOnMap::Hide() {
    // Drops the node's tweens on all properties, idle motion included; a fade still running would
    // write its alpha over the 0 set below.
    engine::tweens().kill(node(), engine::TweenEnd::Drop);
    engine::tweens().to(node(), engine::TweenProperty::Alpha, 0.0f, 0.0f);
    // A zero-length tween lands in the next tween pass; set it now too, so nothing shows a frame early.
    if (auto* group = node().getComponent<engine::CanvasGroup>()) group->alpha = 0;
    else if (auto* img = image()) img->color.a = 0;
}

engine::Routine AnimatedElementOnMap::ShowUp(bool animateAfterShowUp) {
    engine::Log::message("ShowUp");
    engine::WeakRef<AnimatedElementOnMap> self(this);
    auto hasPicture = engine::until([self] {
        // The element may be destroyed during a wait, so it is looked up again after each one. A
        // lost element counts as ready here, or the routine would wait forever.
        AnimatedElementOnMap* e = self.get();
        if (!e) return true;
        engine::Image* img = e->image();
        return img && img->hasSprite();
    });
    co_await std::move(hasPicture);
    AnimatedElementOnMap* e = self.get();
    if (!e) co_return;
    const float time = e->showUpTime;
    engine::tweens().to(e->node(), engine::TweenProperty::Alpha, 1.0f, time);
    co_await engine::seconds(time);
    e = self.get();
    if (!e) co_return;
    if (animateAfterShowUp) e->startRoutine(e->Animate());
}

engine::Routine AnimatedElementOnMap::Animate() {
    engine::Log::message("Animate");
    co_await engine::nextFrame();
}

engine::Vec2 AnimatedElementOnMap::GetAnchoredPosition() const { return node().anchoredPosition(); }

engine::Routine BreathingElementOnMap::Animate() {
    engine::Log::message("Animate");
    engine::Node& n = node();
    engine::tweens()
        .to(n, engine::TweenProperty::LocalScale, engine::Vec3{breathScale, breathScale, 1}, breathTime)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo);
    // The tween reads its start on its first step, so this makes the sway run from -3 to 3 degrees
    // and not from 0 to 3.
    n.rect().localRotation = -swayDegrees;
    engine::tweens()
        .to(n, engine::TweenProperty::Rotation, swayDegrees, breathTime * 1.7f)
        .ease(engine::Ease::InOutSine)
        .loops(-1, engine::LoopType::Yoyo);
    co_await engine::nextFrame();
}

} // namespace game
