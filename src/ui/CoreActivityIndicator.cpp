/*
 * Shows and hides a busy spinner over an optional background, which blocks touches on request.
 * Show resets the visuals, cancels leftover tweens, starts the new ones and arms a timeout that
 * calls Hide by itself. Hide reverses the motion and switches the root off once the spinner has
 * shrunk. The shown_ flag makes repeated calls to either one harmless.
 */
#include "ui/CoreActivityIndicator.h"

#include "engine/node/Graphic.h"
#include "engine/node/Node.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "ui/Spinner.h"

namespace game::corelib {
namespace {
// The kind tag guarantees the type, which is what makes the static_cast valid; a null node gives
// null.
engine::Graphic* graphicOf(engine::Node* n) {
    return n ? static_cast<engine::Graphic*>(n->firstOfKind(engine::kKindGraphic)) : nullptr;
}
} // namespace

engine::Node* ActivityIndicator::SpinnerNode() const {
    Spinner* s = spinner.get();
    return s ? &s->node() : nullptr;
}

// Reads the designed alpha once and keeps it. The first call must come before the code sets the
// alpha to 0, so SetupDefaultState starts with it.
float ActivityIndicator::InitialBgAlpha() {
    if (!initialBgAlpha) {
        engine::Graphic* g = graphicOf(backgroundImage.get());
        initialBgAlpha = g ? g->color.a : 1.0f;
    }
    return *initialBgAlpha;
}

void ActivityIndicator::SetupDefaultState(bool blockTouches) {
    InitialBgAlpha();
    if (engine::Node* s = SpinnerNode()) s->setLocalScale(0.0f);
    bgShown_ = blockTouches;
    if (engine::Node* bg = backgroundImage.get()) {
        bg->setActive(blockTouches);
        if (!blockTouches)
            if (engine::Graphic* g = graphicOf(bg)) g->color.a = 0.0f;
    }
}

void ActivityIndicator::Show(bool blockTouches, float timeout) {
    if (shown_) return;
    shown_ = true;
    node().setActive(true);
    // Zero or a negative timeout selects defaultTimeout.
    timeout_ = timeout > 0 ? timeout : defaultTimeout;
    SetupDefaultState(blockTouches);
    // A hide tween still running from before would shrink the spinner again and switch the root
    // off when it completed.
    CancelAnimations();
    if (Spinner* s = spinner.get()) {
        s->StartAnimation();
        engine::tweens()
            .to(s->node(), engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, showDuration)
            .ease(engine::Ease::OutBack);
    }
    if (bgShown_)
        if (engine::Node* bg = backgroundImage.get()) {
            if (engine::Graphic* g = graphicOf(bg)) g->color.a = 0.0f;
            engine::tweens().to(*bg, engine::TweenProperty::Alpha, InitialBgAlpha(), showDuration);
        }
    timeoutWait_ = startRoutine(TimeoutRoutine(timeout_));
}

engine::Routine ActivityIndicator::TimeoutRoutine(float seconds) {
    co_await engine::seconds(seconds);
    if (shown_) Hide();
}

void ActivityIndicator::CancelAnimations() {
    engine::tweens().kill(node(), engine::TweenEnd::Drop);
    if (engine::Node* bg = backgroundImage.get()) engine::tweens().kill(*bg, engine::TweenEnd::Drop);
    if (Spinner* s = spinner.get()) {
        engine::tweens().kill(s->node(), engine::TweenEnd::Drop);
        s->StopTurning();
    }
}

void ActivityIndicator::Hide() {
    if (!shown_) return;
    shown_ = false;
    stopRoutine(timeoutWait_);
    CancelAnimations();
    if (bgShown_)
        if (engine::Node* bg = backgroundImage.get())
            engine::tweens().to(*bg, engine::TweenProperty::Alpha, 0.0f, showDuration);
    engine::WeakRef<engine::Node> root(&node());
    auto done = [root] {
        if (engine::Node* r = root.get()) r->setActive(false);
    };
    engine::Node* s = SpinnerNode();
    // Without a spinner there is no shrinking tween to wait for, so the root goes off at once.
    if (!s) {
        done();
        return;
    }
    engine::tweens()
        .to(*s, engine::TweenProperty::LocalScale, engine::Vec3{0, 0, 0}, hideDuration)
        .ease(engine::Ease::InBack)
        .onComplete(done);
}

} // namespace game::corelib
