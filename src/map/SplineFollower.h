#pragma once
#include "engine/core/Object.h"
#include "engine/node/Component.h"

#include <functional>

namespace engine {
class Node;
}

namespace game {

class ZRBezierSpline;

// Builds one trace mark under `parent` and returns it (a prefab builder).
using TraceTemplate = std::function<engine::Node&(engine::Node& parent)>;

// What both movers share: the path, facing along it, the trace marks and the end.
class SplineMover : public engine::Behaviour {
public:
    engine::WeakRef<ZRBezierSpline> spline;
    bool faceMoveDirection = false;
    // Optional: a mark left at every place the object passes, under the object's parent.
    TraceTemplate traceTemplate;
    float progress = 0.0f;  // 0 ... 1 along the spline's parameter
    std::function<void()> moveFinishCallback;
    bool paused = false;
    bool finished = true;  // nothing moves until StartMoving

    void PauseMovement(bool pause) { paused = pause; }

protected:
    // The object's horizontal scale takes the sign of the path's x direction (left or right).
    void FaceMoveDirection();
    void PlaceTrace();
    // Ends the move when progress is 1, calling the callback once.
    void FinishIfAtEnd();
};

// Carries its object along a spline by time: the whole path in `duration` seconds of game time,
// each curve of the spline taking an equal share whatever its length.
class SplineFollower : public SplineMover {
public:
    float duration = 1.0f;

    void StartMoving(std::function<void()> callback);

protected:
    void update() override;
};

// Carries its object along a spline at an even speed whatever the spacing of the control
// points: the distance moved each frame is measured, and the parameter's rate grows by 10 % a
// frame while the steps fall short of speed / 60 and shrinks by 10 % a frame while they do not.
class SplineLinearFollower : public SplineMover {
public:
    float speed = 60.0f;  // world units per second, at 60 frames a second
    float lastStepSize = 0.0f;
    float speedFactor = 0.0f;
    float targetStepSize = 0.0f;

    // Keeps progress (see SetProgress).
    void StartMoving(std::function<void()> callback);
    void SetProgress(float value) { progress = value; }
    // Stops (finished) and resets the rate.
    void ResetParameters();

protected:
    void update() override;
};

} // namespace game
