#pragma once
#include "engine/core/Object.h"
#include "mascot/BaseAC.h"

namespace engine {
class Node;
}

namespace game {

// Light rays behind a reward: one layer turns without end, another fades between faint and
// bright. Runs until its object is destroyed (it never ends by itself).
class RaysAC : public BaseAC {
public:
    engine::WeakRef<engine::Node> rotateTransform;  // the turning rays
    engine::WeakRef<engine::Node> alphaTransform;   // the fading rays
    float rotateSpeed = 10;       // a full turn takes 100 / rotateSpeed seconds
    bool clockwise = true;
    float changeAlphaSpeed = 50;  // one fade takes 100 / changeAlphaSpeed seconds
    bool playOnAwake = false;


protected:
    void start() override;
    engine::Routine Animate() override;

private:
    engine::Routine AlphaLoop();
    static float PeriodFor(float speed, const char* what);

    float aplhaTime = 2;
    bool switchAlpha = false;
};

} // namespace game
