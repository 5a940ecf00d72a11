/*
 * Runs the mascot on two separate clocks: a looping Timer that asks the animation controller for
 * an idle clip, and a routine that emits a signal when no tap has come. Setup starts both, while a
 * tap restarts only the routine. Pose requests pass through PlayAnimation to the MonsterAC, which
 * Setup hands this view.
 */
#include "mascot/MonsterBtnVC.h"

#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "mascot/AnimationsManager.h"
#include "play/Timer.h"

#include <algorithm>

namespace game {

void MonsterBtnVC::awake() { ConnectButton(); }

// Called from both awake and Setup, so the connected check keeps one tap from being handled twice.
// With no button yet it does nothing, and a later call can still connect.
void MonsterBtnVC::ConnectButton() {
    if (tap_.connected()) return;
    if (engine::Button* b = MonsterButton()) {
        tap_ = b->onClick.connect(engine::bindWeak(this, &MonsterBtnVC::BtnTapped));
    }
}

engine::Image* MonsterBtnVC::MonsterPicture() const {
    if (engine::Image* i = monsterPicture.get()) return i;
    engine::Node* m = monsterImg.get();
    return m ? m->getComponent<engine::Image>() : nullptr;
}

engine::Button* MonsterBtnVC::MonsterButton() const { return node().getComponent<engine::Button>(); }

MonsterBtnVC& MonsterBtnVC::Setup(AnimationsManager* manager) {
    animationsManager = manager;
    ConnectButton();  // the button may have been added after this view
    RestartWaitingForCallEventIHaventBeenTapedForALongTime();
    if (MonsterAC* ac = monsterAC.get()) ac->Setup(*this, MonsterAC::AnimationType::Idle);
    else engine::Log::error("MonsterBtnVC: no animation controller; the monster will not move");

    // Drawn once per Setup and reused by every loop of the timer. The defaults 4 and 7 give a
    // range of 4 to 8; a minimum of 10 with a maximum of 7 gives 10 for both ends, so the range
    // never runs backwards.
    const float lo = std::max(0.1f, minIdleAnimationInterval);
    const float hi = std::max(lo, maxIdleAnimationInterval + 1.0f);
    idleInterval_ = engine::Random::shared().range(lo, hi);
    if (Timer* old = launchIdleAnimationTimer.get()) old->node().destroy();
    engine::WeakRef<MonsterBtnVC> self(this);
    Timer& timer = Timer::Create(idleInterval_, [self] {
        MonsterBtnVC* v = self.get();
        if (!v) return;
        v->PlayAnimation(MonsterAC::AnimationType::Idle, {});
        // Looked up again because the view may be gone once the play call returns.
        if ((v = self.get())) v->ResetTimerForPlayRandomIdleAnimation();
    });
    timer.node().setName("MonsterIdleTimer");
    timer.SetLoop(true);
    timer.StartTimer();
    launchIdleAnimationTimer = &timer;
    isReady = true;
    return *this;
}

void MonsterBtnVC::PlayAnimation(MonsterAC::AnimationType type, MonsterAC::AnimationCallback callback) {
    engine::Node* m = monsterImg.get();
    // While the monster is hidden the request is dropped and its callback is not called.
    if (!m || !m->activeSelf()) return;
    if (MonsterAC* ac = monsterAC.get()) ac->Play(type, std::move(callback));
}

void MonsterBtnVC::SetActive(bool isActive) {
    if (engine::Node* m = monsterImg.get()) m->setActive(isActive);
    if (engine::Node* s = shadowImg.get()) s->setActive(isActive);
    if (MonsterAC* ac = monsterAC.get()) {
        // Routines stop before the defaults are restored, or a running sequence could move the
        // monster again afterwards.
        ac->stopAllRoutines();
        ac->SetDefaults();
    }
}

void MonsterBtnVC::SetInteractable(bool interactable) {
    if (engine::Button* b = MonsterButton()) b->interactable = interactable;
}

bool MonsterBtnVC::IsPlaying() const {
    MonsterAC* ac = monsterAC.get();
    return ac && ac->IsPlaying();
}

void MonsterBtnVC::BtnTapped() { RestartWaitingForCallEventIHaventBeenTapedForALongTime(); }

void MonsterBtnVC::ResetTimerForPlayRandomIdleAnimation() {
    if (!isReady) return;
    if (Timer* t = launchIdleAnimationTimer.get()) t->ResetTimer();
}

void MonsterBtnVC::RestartWaitingForCallEventIHaventBeenTapedForALongTime() {
    if (waitForCallEventIHaventBeenTapedForALongTime) stopRoutine(waitForCallEventIHaventBeenTapedForALongTime);
    waitForCallEventIHaventBeenTapedForALongTime = startRoutine(WaitForCallEvent());
}

engine::Routine MonsterBtnVC::WaitForCallEvent() {
    // A zero delay would raise the event every frame.
    const float delay = std::max(0.1f, delayForInvokeEventIHaventBeenTapedForALongTime);
    // With a delay of 20 and no taps it emits at about 20, 40 and 60 seconds; a tap at 30 moves
    // the next one to 50.
    for (;;) {
        auto wait = engine::seconds(delay);
        co_await wait;
        IHaventBeenTapedForALongTime.emit();
    }
}

void MonsterBtnVC::onDestroy() {
    if (Timer* t = launchIdleAnimationTimer.get()) t->node().destroy();
}

} // namespace game
