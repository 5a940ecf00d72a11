#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class AnimationTemplate;
class PopupTemplate;

// Prefab builders of the mascot and the decorative effects (the templates): each
// builds a subtree under `parent` and returns its root, to be placed by the caller (the root
// is anchored at the parent's centre).
//
// The monster is a rig of parts drawn from data/art/mascot: a sprout behind the head, the
// body, the face (whose sprite is the pose), two arms turning at the shoulders, and two pupil
// holders used when the eyes look about. Names: "Shadow", "Monster", "Monster/Sprout",
// "Monster/Body", "Monster/Face", "Monster/Face/PupilLeft/Image", "Monster/ArmLeft", ...
class MascotPrefabs {
public:
    // The tappable game mascot: Button, MonsterBtnVC, and on "Monster" the Animator and the
    // MonsterAC with the idle clips below. `height` in canvas units (the rig is drawn for 420).
    // MonsterBtnVC::Setup is the caller's.
    static engine::Node& MonsterButton(engine::Node& parent, float height = 420);
    // The menu mascot: MonsterLogoAC (slides in from `beginMovePoint` when its scene starts)
    // and PupilsMonsterAC on the same rig, without a button.
    static engine::Node& MenuMonster(engine::Node& parent, engine::Node& beginMovePoint, float height = 300);
    // The speech bubble's template for a PopupsController; the tail points at `pointAt`
    // (the mascot button) when it is alive.
    static PopupTemplate InfoMonsterPopupTemplate(engine::WeakRef<engine::Node> pointAt);
    static engine::Node& InfoMonsterPopup(engine::Node& parent, engine::WeakRef<engine::Node> pointAt);

    // Effects (one-shot animations), each hidden until played when made by an
    // AnimationsManager.
    static engine::Node& Rays(engine::Node& parent, float size = 720);
    static engine::Node& CirclesFireWork(engine::Node& parent, engine::Vec2 sphereSize = {600, 240});
    static engine::Node& TapMeHint(engine::Node& parent);
    // Rays, circles and the tap hint, for an AnimationsManager.
    static std::vector<AnimationTemplate> EffectTemplates();

    // Sprite addresses of the poses.
    static constexpr const char* kFaceIdle = "mascot/face_idle";
    static constexpr const char* kFaceBlink = "mascot/face_blink";
    static constexpr const char* kFaceLook = "mascot/face_look";
    static constexpr const char* kFaceJoy = "mascot/face_joy";
    static constexpr const char* kFaceFail = "mascot/face_fail";
    static constexpr const char* kFaceWonder = "mascot/face_wonder";
    static constexpr const char* kFaceSmile = "mascot/face_smile";
    // The idle clips' triggers.
    static std::vector<std::string> IdleTriggers();
};

} // namespace game
