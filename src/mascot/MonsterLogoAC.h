#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "mascot/BaseAC.h"

namespace engine {
class Node;
}

namespace game {

class PupilsMonsterAC;

// The menu mascot: when its scene starts it waits, slides in from beginMovePoint to where it
// was placed, and then keeps glancing about with its pupils. It stays (never ends itself).
class MonsterLogoAC : public BaseAC {
public:
    engine::WeakRef<PupilsMonsterAC> pupilsMonsterAC;
    engine::WeakRef<engine::Node> monster;
    engine::WeakRef<engine::Node> beginMovePoint;
    float delayBeforePlay = 0.3f;
    float moveTime = 0.8f;
    float delayBeforePupilsMoveBegan = 0.5f;
    engine::Ease moveEase = engine::Ease::Linear;

    engine::Vec2 EndPoint() const { return endPoint; }

protected:
    void start() override;
    engine::Routine Animate() override;

private:
    engine::Routine Begin();
    engine::Routine PupilsRoutine();
    engine::Vec2 endPoint{0, 0};
};

} // namespace game
