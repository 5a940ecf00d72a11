#pragma once
#include "engine/core/Math.h"
#include "engine/node/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

#include <cstdint>
#include <map>
#include <vector>

namespace game {

// A pointer that travels along routes of world points (the pointing finger of the shuffle
// message). Routes run in id order; after each route the pointer pauses for the route's delay.
// On the very first pass the pointer starts on the first point, so that point is not a move.
class TutorialMarkerVC : public engine::Behaviour {
public:
    enum class AnimationType { Move = 0 };

    std::map<std::int32_t, std::vector<engine::Vec2>> listOfRoots;
    std::map<std::int32_t, float> listOfDelayAfterRoots;
    AnimationType animationType = AnimationType::Move;
    bool isLooping = false;
    float timeForMoveBetweenTwoRootPoints = 0.5f;
    bool immediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue = false;

    void Setup(AnimationType type) { animationType = type; }
    void AddRoot(std::int32_t id, std::vector<engine::Vec2> root, float delayAfter);
    void RemoveRoot(std::int32_t id);
    void RemoveFirstPoint();
    void ClearRootsAndDelays();
    void SetLoop(bool looping) { isLooping = looping; }
    void SetTimeForMoveBetweenTwoRootPoints(float moveTime);
    void SetImmediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue() {
        immediatlyMoveToStartPositionAfterMoveFinishIfLoopingIsTrue = true;
    }

    // Shown and running only with at least one point; otherwise hidden.
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    engine::Routine Animate();
    bool FirstPoint(engine::Vec2& point) const;

    engine::RoutineHandle animate;
    bool playing_ = false;
};

} // namespace game
