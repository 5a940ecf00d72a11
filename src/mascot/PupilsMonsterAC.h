#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <string>

namespace engine {
class Image;
class Node;
}

namespace game {

// The menu mascot's eyes: the monster shows its pupil-less picture and two pupils glance
// about, each held by a holder at the eye's centre that turns to the angle while the pupil
// slides out to the radius. Loops until Stop() or the object dies.
class PupilsMonsterAC : public engine::Behaviour {
public:
    engine::WeakRef<engine::Node> leftPupil, rightPupil;            // holders at the eye centres
    engine::WeakRef<engine::Node> leftPupilImage, rightPupilImage;  // inside the holders
    engine::WeakRef<engine::Image> monsterImg;
    std::string pupilsAnimSprite;
    float minPupilRotateVectorRadius = 6;
    float maxPupilRotateVectorRadius = 16;
    float timeChangePupilsPosition = 0.25f;
    float repeatPupilsChangePositions = 3.0f;  // longest pause between glances
    bool useFirstMove = false;
    float firstPupilRotateVectorRadius = 12;
    float firstPupilRotateVectorAngle = 135;  // degrees, counter-clockwise from up

    void Setup();
    // One glance after a random pause, then the next, without end.
    engine::Routine PlayLoop();
    // Stops glancing: pupils back at the centres and hidden, the picture as before.
    void Stop();
    void SetSkipFirstDelay(bool skip) { skipFirstDelay = skip; }

    // The radius and angle of the last glance (tests).
    float LastRadius() const { return randomPupilRotateVectorRadius; }
    float LastAngle() const { return randomPupilRotateVectorAngle; }

private:
    // The holders' places at Setup, as anchored positions in the face.
    engine::Vec2 leftPupilCentrPosition, rightPupilCentrPosition;
    engine::Vec2 direction{0, 1};
    float randomPupilRotateVectorRadius = 0;
    float randomPupilRotateVectorAngle = 0;
    bool skipFirstDelay = false;
    std::string spriteBefore_;
    bool spriteSwapped_ = false;
    bool setUp_ = false;
};

} // namespace game
