/*
 * Runs the mascot's jump and face as tween sequences and hands idling to the animator. Play
 * filters the request and starts Animate through BaseAC; Animate quiets the animator, awaits
 * GoodRoutine or FailRoutine, calls the end callbacks and restores the rest pose with SetDefaults.
 * currentAnimationType acts as the lock between them: it is taken in Play, and Idle means free.
 * Setup has to come first, since the rest pose is what it measured.
 */
#include "mascot/MonsterAC.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "mascot/Animator.h"
#include "mascot/MonsterBtnVC.h"

namespace game {

// Call it while the mascot stands at rest: the position and arm angles read here are what
// SetDefaults returns to. The type is only stored; nothing starts playing.
MonsterAC& MonsterAC::Setup(MonsterBtnVC& btn, AnimationType type) {
    monster = btn.MonsterImg();
    shadow = btn.ShadowImg();
    monsterImg = btn.MonsterPicture();
    monsterBtn = btn.MonsterButton();
    animationType = type;
    if (engine::Node* m = monster.get()) {
        startPos = m->worldPosition();
        defaultPos = m->anchoredPosition();
    }
    // The arms are not taken from the view, so leftArm and rightArm have to be assigned before
    // Setup or their rest angles stay 0.
    if (engine::Node* a = leftArm.get()) leftArmRest = a->rectValue().localRotation;
    if (engine::Node* a = rightArm.get()) rightArmRest = a->rectValue().localRotation;
    return *this;
}

void MonsterAC::Play(AnimationType type, AnimationCallback callback) {
    const bool idle = currentAnimationType == AnimationType::Idle;
    // While a face runs, Good passes but Idle and Fail are refused; while a jump runs, all three
    // are. A refused request leaves animationType as it was.
    const bool joyOverOther = type == AnimationType::Good && currentAnimationType != AnimationType::Good;
    if (!idle && !joyOverOther) return;
    animationType = type;
    // Taken at once, not when the sequence starts moving at the end of the frame: a second
    // request in the same frame must see what is running (a face must not cut a joy jump).
    if (type != AnimationType::Idle) currentAnimationType = type;
    // Animate() stops the sequence still running (at its start, synchronously) before this one
    // is remembered in its place.
    if (type != AnimationType::Idle) animationDidEndCallback.clear();
    BaseAC::Play();
    if (type == AnimationType::Idle) {
        // The controller's part of an idle is over already, so the callback is called here and
        // never stored.
        if (callback) callback(type);
        return;
    }
    currentPlayedAnimationNotFromAnimator = playRoutine;
    // Storing it after the start is still in time: Animate waits for the end of the frame before
    // it can reach the callbacks.
    if (callback) animationDidEndCallback.push_back(std::move(callback));
}

// Call it after Play has accepted a Good or Fail. A callback added while idle is dropped uncalled,
// because the next such Play clears the list.
void MonsterAC::AddDidEndCallback(AnimationCallback callback) {
    if (callback) animationDidEndCallback.push_back(std::move(callback));
}

engine::Routine MonsterAC::Animate() {
    Animator* anim = animator.get();
    if (animationType == AnimationType::Idle) {
        currentAnimationType = AnimationType::Idle;
        if (anim) {
            // Takes back the reset trigger set at the start of a jump or face, so that it does not
            // compete with the idle trigger set next.
            anim->ResetTrigger(resetTrigger);
            if (!idleAnimationsKeys.empty()) {
                // The upper bound has to be exclusive: with three keys the index is 0, 1 or 2.
                const int i = engine::Random::shared().range(0, static_cast<int>(idleAnimationsKeys.size()));
                anim->SetTrigger(idleAnimationsKeys[static_cast<std::size_t>(i)]);
            }
        }
        isPlaying = false;
        co_return;
    }

    // Start: a face still running is cut off (its callback is not called).
    if (currentPlayedAnimationNotFromAnimator) {
        // The handle still belongs to the earlier sequence, as Play stores the new one only after
        // this code has run.
        stopRoutine(currentPlayedAnimationNotFromAnimator);
        currentPlayedAnimationNotFromAnimator = {};
    }
    for (auto* n : {monster.get(), shadow.get(), leftArm.get(), rightArm.get()})
        if (n) engine::tweens().kill(*n, engine::TweenEnd::Drop);
    if (engine::Node* m = monster.get()) {
        // Position and shadow need no reset: only a face can be cut off by a new request, and a
        // face changes just scale, tilt and arms. The arms turn on to their new targets from
        // wherever they are.
        m->rect().localScale = {1, 1, 1};
        m->rect().localRotation = 0;
    }
    if (anim) anim->SetTrigger(resetTrigger);
    // Stays off for the whole sequence; SetDefaults turns it on again.
    if (engine::Button* b = monsterBtn.get()) b->interactable = false;
    auto frameEnd = engine::endOfFrame();
    // Leaves the animator the rest of the frame to act on the reset trigger. It is switched off
    // afterwards so that no clip writes to the parts the tweens move.
    co_await frameEnd;
    if ((anim = animator.get())) anim->setEnabled(false);

    const AnimationType type = animationType;
    currentAnimationType = type;
    engine::Routine run = type == AnimationType::Good ? GoodRoutine() : FailRoutine();
    co_await std::move(run);

    // The lock is still held during the callbacks: a request made from a jump's callback is
    // refused, and from a face's callback only Good is accepted.
    RunEndCallbacks(type);
    SetDefaults();
    auto frame = engine::nextFrame();
    co_await frame;
}

void MonsterAC::RunEndCallbacks(AnimationType type) {
    engine::WeakRef<MonsterAC> self(this);
    // Moved to a local list, so a callback that adds another one or calls Play does not change the
    // list being walked.
    auto callbacks = std::move(animationDidEndCallback);
    animationDidEndCallback.clear();
    for (auto& cb : callbacks) {
        cb(type);
        if (!self) return;
    }
}

void MonsterAC::ShowSprite(const std::string& sprite) {
    // An empty name means the pose has no picture of its own, and the current one stays.
    if (sprite.empty()) return;
    if (engine::Image* img = monsterImg.get()) img->sprite = sprite;
}

engine::Routine MonsterAC::FailRoutine() {
    ShowSprite(failAnimSprite);
    auto& tw = engine::tweens();
    // A negative time counts as 0. The face then has no shake and no wait, though its picture is
    // still set.
    const float t = failAnimTime > 0 ? failAnimTime : 0.0f;
    if (engine::Node* m = monster.get(); m && t > 0 && failShakeAngle != 0) {
        // A quick no-no shake that settles within the face's time.
        m->rect().localRotation = -failShakeAngle;
        // Six legs of t/8 fill 0.75 t, exactly the delay of the closing turn. With t = 1 and an
        // angle of 5 the head starts at -5, is back at -5 after 0.75 s and upright at 0.875 s.
        tw.to(*m, engine::TweenProperty::Rotation, failShakeAngle, t / 8).ease(engine::Ease::InOutSine).loops(6, engine::LoopType::Yoyo);
        tw.to(*m, engine::TweenProperty::Rotation, 0.0f, t / 8).delay(t * 0.75f).ease(engine::Ease::OutSine);
        tw.to(*m, engine::TweenProperty::LocalScale, engine::Vec3{1.04f, 0.94f, 1}, t * 0.2f).ease(engine::Ease::OutQuad);
    }
    // The arms mirror each other, hence the opposite signs. They take a fixed 0.15 s whatever t
    // is, and hold until SetDefaults.
    if (engine::Node* a = leftArm.get()) tw.to(*a, engine::TweenProperty::Rotation, leftArmRest + failArmAngle, 0.15f).ease(engine::Ease::OutBack);
    if (engine::Node* a = rightArm.get()) tw.to(*a, engine::TweenProperty::Rotation, rightArmRest - failArmAngle, 0.15f).ease(engine::Ease::OutBack);
    auto wait = engine::seconds(t);
    co_await wait;
}

// The tweens run by themselves and the waits set the pace: 1.5 squashes plus twice the rise time.
// With both at 1 s the take-off is at 0.5 s, the top at 1.5 s, the touchdown at 2.5 s and the end
// at 3.5 s.
engine::Routine MonsterAC::GoodRoutine() {
    ShowSprite(goodAnimSprite);
    engine::Node* m = monster.get();
    if (!m) co_return;
    // The rest position now, not at Setup: the layout may have moved the monster since.
    startPos = m->worldPosition();
    auto& tw = engine::tweens();
    const float squash = scaleForJumpTime > 0 ? scaleForJumpTime : 0.0f;
    const float up = goodAnimUpTime > 0 ? goodAnimUpTime : 0.0f;

    // Move up: squash down and back (the standard eases have no punch curve, so the squash is a
    // yoyo), and take off half-way through it as the monster springs back.
    tw.to(*m, engine::TweenProperty::LocalScale, engine::Vec3{1, scaleForJump, 1}, squash * 0.5f)
        .ease(scaleEaseType)
        .loops(2, engine::LoopType::Yoyo);
    // Starts shortly before the take-off: with both times at 1 s the arms go up from 0.4 s to 1.0
    // s, and the body leaves the ground at 0.5 s.
    if (engine::Node* a = leftArm.get()) tw.to(*a, engine::TweenProperty::Rotation, leftArmRest - joyArmAngle, up * 0.6f).delay(squash * 0.4f).ease(engine::Ease::OutBack);
    if (engine::Node* a = rightArm.get()) tw.to(*a, engine::TweenProperty::Rotation, rightArmRest + joyArmAngle, up * 0.6f).delay(squash * 0.4f).ease(engine::Ease::OutBack);
    auto half = engine::seconds(squash * 0.5f);
    co_await half;
    // The monster may be gone after a wait, so the pointer is fetched again each time. Returning
    // early leads back to Animate, which goes on to the callbacks and the defaults.
    if (!(m = monster.get())) co_return;
    tw.to(*m, engine::TweenProperty::WorldPosition, startPos + engine::Vec2{0, moveUpDistance}, up).ease(upEaseType);
    if (engine::Node* s = shadow.get()) tw.to(*s, engine::TweenProperty::LocalScale, engine::Vec3{shadowScale, 1, 1}, up).ease(upEaseType);
    auto rise = engine::seconds(up);
    co_await rise;

    // Move down, then land with a second squash.
    if (!(m = monster.get())) co_return;
    tw.to(*m, engine::TweenProperty::WorldPosition, startPos, up).ease(downEaseType);
    if (engine::Node* s = shadow.get()) tw.to(*s, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, up).ease(downEaseType);
    // The arms lag behind the body: with a rise time of 1 s they start down half a second into the
    // fall and arrive half a second after the touchdown. If the landing squash is shorter than
    // that, SetDefaults sets them to rest.
    if (engine::Node* a = leftArm.get()) tw.to(*a, engine::TweenProperty::Rotation, leftArmRest, up).delay(up * 0.5f).ease(engine::Ease::InOutSine);
    if (engine::Node* a = rightArm.get()) tw.to(*a, engine::TweenProperty::Rotation, rightArmRest, up).delay(up * 0.5f).ease(engine::Ease::InOutSine);
    auto fall = engine::seconds(up);
    co_await fall;
    if (!(m = monster.get())) co_return;
    tw.to(*m, engine::TweenProperty::LocalScale, engine::Vec3{1, scaleForJump, 1}, squash * 0.5f)
        .ease(scaleEaseType)
        .loops(2, engine::LoopType::Yoyo);
    // Waits for the whole squash, down and back, since SetDefaults would cut it off.
    auto land = engine::seconds(squash);
    co_await land;
}

// Brings back the rest pose and frees the lock. It kills tweens but neither stops a routine nor
// calls end callbacks. The tweens go first, or they would write over the values set below.
void MonsterAC::SetDefaults() {
    // A sequence stopped half-way (the monster hidden) leaves nothing behind: tweens, squash,
    // tilt, arms and shadow go back too.
    for (auto* n : {monster.get(), shadow.get(), leftArm.get(), rightArm.get()})
        if (n) engine::tweens().kill(*n, engine::TweenEnd::Drop);
    if (engine::Node* m = monster.get()) {
        m->setAnchoredPosition(defaultPos);
        m->rect().localScale = {1, 1, 1};
        m->rect().localRotation = 0;
    }
    if (engine::Node* s = shadow.get()) s->rect().localScale = {1, 1, 1};
    // Back to the angle measured at Setup, which need not be 0.
    if (engine::Node* a = leftArm.get()) a->rect().localRotation = leftArmRest;
    if (engine::Node* a = rightArm.get()) a->rect().localRotation = rightArmRest;
    if (engine::Button* b = monsterBtn.get()) b->interactable = true;
    if (Animator* a = animator.get()) a->setEnabled(true);
    ShowSprite(defaultSprite);
    // From here on Play accepts any request again.
    currentAnimationType = AnimationType::Idle;
    currentPlayedAnimationNotFromAnimator = {};
    isPlaying = false;
}

} // namespace game
