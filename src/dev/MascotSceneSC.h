#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

namespace engine {
class Button;
class Node;
}

namespace game {

class AnimationsManager;
class MonsterBtnVC;
class PopupsController;

// Controller of the mascot's development scene: sets the mascot up, opens the description
// bubble, starts the rays, and answers the scene's buttons. Brings up the localization
// manager itself when the scene is opened without the startup sequence.
class MascotSceneSC : public engine::Behaviour {
public:
    engine::WeakRef<MonsterBtnVC> monster;
    engine::WeakRef<PopupsController> monsterPopups;
    engine::WeakRef<AnimationsManager> animations;
    engine::WeakRef<engine::Node> reward;  // the star in the rays
    engine::WeakRef<engine::Button> joyBtn, failBtn, clueBtn, wonderBtn, bonusBtn, hintBtn;
    float autoHidePopupsTime = 3.0f;
    float firstBubbleDelay = 0.8f;

    void ShowDescription();
    void ShowJoy();
    void ShowFail();
    void ShowWonder();
    void ShowBonus();
    void ShowHint();

protected:
    void start() override;

private:
    engine::Routine Begin();
    void Connect(engine::Button* b, void (MascotSceneSC::*handler)());
    engine::ConnectionList connections_;
};

} // namespace game
