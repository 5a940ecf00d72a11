#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "mascot/BaseAC.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Node;
}

namespace game {

class Animator;
class MonsterBtnVC;

// The mascot's animation controller. Idle: the animator plays a random idle clip chosen by its
// trigger. Good (a joy jump) and Fail (a face): the animator is switched off and this
// controller moves the monster itself, then everything goes back to the defaults.
//
// Requests: accepted when nothing runs, or when Good is asked for while something other than
// Good runs (a joy jump interrupts a face, never the reverse, and never a second joy jump). A
// refused request is dropped without calling its callback; an interrupted sequence ends
// without calling its own. The controller never destroys itself.
class MonsterAC : public BaseAC {
public:
    enum class AnimationType { Idle = 0, Good = 1, Fail = 2 };
    using AnimationCallback = std::function<void(AnimationType)>;
    static constexpr const char* resetTrigger = "reset";

    // Scene values.
    engine::WeakRef<Animator> animator;
    std::string defaultSprite, goodAnimSprite, failAnimSprite;
    float scaleForJump = 0.8f;      // height share at the squash before and after the jump
    float shadowScale = 0.8f;       // shadow width share while the monster is up
    float scaleForJumpTime = 1.0f;  // one squash, down and back
    engine::Ease scaleEaseType = engine::Ease::InOutSine;
    engine::Ease upEaseType = engine::Ease::OutQuad;
    engine::Ease downEaseType = engine::Ease::InQuad;
    float moveUpDistance = 1.0f;    // canvas units
    float goodAnimUpTime = 1.0f;
    float failAnimTime = 1.0f;
    std::vector<std::string> idleAnimationsKeys;
    // Arms turned by the joy jump and the face (optional); their angle at Setup is the rest.
    engine::WeakRef<engine::Node> leftArm, rightArm;
    float joyArmAngle = 140;   // degrees, the left arm turns by minus this, the right by plus
    float failArmAngle = 18;   // hands in towards the belly
    float failShakeAngle = 5;  // the head shake of a face, degrees either way

    // Takes the image rectangle, shadow, picture and button from the view.
    MonsterAC& Setup(MonsterBtnVC& monsterBtnVC, AnimationType animationType);
    // `animationFinishCallback` may be empty; for Idle it is called at once (the clip runs on
    // in the animator).
    void Play(AnimationType animationType, AnimationCallback animationFinishCallback);
    // Adds a callback to the end callback of the sequence now asked for (both are called).
    void AddDidEndCallback(AnimationCallback animationFinishCallback);
    // Image at its place, button interactable, animator on, default picture, nothing running.
    void SetDefaults();

    AnimationType CurrentAnimationType() const { return currentAnimationType; }

protected:
    engine::Routine Animate() override;

private:
    engine::Routine GoodRoutine();
    engine::Routine FailRoutine();
    void ShowSprite(const std::string& sprite);
    void RunEndCallbacks(AnimationType type);

    engine::WeakRef<engine::Node> monster;
    engine::WeakRef<engine::Node> shadow;
    engine::WeakRef<engine::Image> monsterImg;
    engine::WeakRef<engine::Button> monsterBtn;
    AnimationType animationType = AnimationType::Idle;
    AnimationType currentAnimationType = AnimationType::Idle;
    engine::Vec2 startPos{0, 0};
    engine::Vec2 defaultPos{0, 0};
    float leftArmRest = 0, rightArmRest = 0;
    // The running Good or Fail sequence (the whole Animate run), or none.
    engine::RoutineHandle currentPlayedAnimationNotFromAnimator;
    std::vector<AnimationCallback> animationDidEndCallback;
};

} // namespace game
