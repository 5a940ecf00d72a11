#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "mascot/MonsterAC.h"

namespace engine {
class Button;
class Image;
class Node;
}

namespace game {

class AnimationsManager;
class Timer;

// The tappable mascot (the game scene's submit button). Plays an idle clip every interval,
// raises IHaventBeenTapedForALongTime after a long time without a tap (and again every such
// period), and hides or shows the monster for the speech bubbles.
//
// Lives on the button node, above the monster picture and its shadow. The idle timer and the
// wait routine live as long as this view (the timer's object is destroyed with it).
class MonsterBtnVC : public engine::Behaviour {
public:
    engine::Signal<> IHaventBeenTapedForALongTime;

    // Scene values.
    engine::WeakRef<engine::Node> monsterImg;  // the rectangle that jumps
    engine::WeakRef<engine::Node> shadowImg;
    // The picture whose sprite shows the pose; null: the Image on monsterImg.
    engine::WeakRef<engine::Image> monsterPicture;
    float delayForInvokeEventIHaventBeenTapedForALongTime = 20.0f;
    engine::WeakRef<MonsterAC> monsterAC;
    float minIdleAnimationInterval = 4.0f;
    float maxIdleAnimationInterval = 7.0f;

    engine::Node* MonsterImg() const { return monsterImg.get(); }
    engine::Node* ShadowImg() const { return shadowImg.get(); }
    engine::Image* MonsterPicture() const;
    engine::Button* MonsterButton() const;
    MonsterAC* GetMonsterAC() const { return monsterAC.get(); }

    // Once per scene; a second call starts afresh (one timer, one wait).
    MonsterBtnVC& Setup(AnimationsManager* animationsManager);
    // Only while the monster is shown.
    void PlayAnimation(MonsterAC::AnimationType animationType, MonsterAC::AnimationCallback animationFinishCallback);
    // Shows or hides the monster and its shadow; any running sequence stops at once (without
    // its callback) and the defaults come back.
    void SetActive(bool isActive);
    void SetInteractable(bool interactable);
    bool IsPlaying() const;
    // Bound to the button.
    void BtnTapped();
    void ResetTimerForPlayRandomIdleAnimation();
    void RestartWaitingForCallEventIHaventBeenTapedForALongTime();

    float IdleInterval() const { return idleInterval_; }
    bool IsReady() const { return isReady; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    engine::Routine WaitForCallEvent();
    void ConnectButton();

    engine::WeakRef<AnimationsManager> animationsManager;
    engine::RoutineHandle waitForCallEventIHaventBeenTapedForALongTime;
    engine::WeakRef<Timer> launchIdleAnimationTimer;
    bool isReady = false;
    float idleInterval_ = 0;
    engine::ScopedConnection tap_;
};

} // namespace game
