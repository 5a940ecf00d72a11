#pragma once
// The touch-gesture kit's interfaces: a detector, its delegate and raw touch listeners.
#include "engine/core/Math.h"

#include <string>

namespace game {

enum class TouchPhase { Began, Moved, Ended, Canceled };

// One touch as the detectors pass it on: window pixels (origin top-left, y down).
struct Touch {
    int fingerId = 0;
    engine::Vec2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

class IGesturesDetector;

// Told about the gestures of a detector. The sender is alive during each call.
class IGesturesDetectorDelegate {
public:
    virtual ~IGesturesDetectorDelegate() = default;
    virtual void SwipeWasDetected(IGesturesDetector& sender) = 0;
    virtual void TapWasDetected(IGesturesDetector& sender) = 0;
    virtual void TouchStarted(IGesturesDetector& sender, engine::Vec3 touchWorldPos) = 0;
    virtual void TouchMoved(IGesturesDetector& sender, engine::Vec3 touchWorldPos) = 0;
    virtual void TouchFinished(IGesturesDetector& sender, engine::Vec3 touchWorldPos) = 0;
};

// Gets every raw touch a detector handles.
class ITouchesListener {
public:
    virtual ~ITouchesListener() = default;
    virtual void OnTouchBegan(const Touch& touch) = 0;
    virtual void OnTouchMoved(const Touch& touch) = 0;
    virtual void OnTouchEndedOrCanceled(const Touch& touch) = 0;
};

class IGesturesDetector {
public:
    virtual ~IGesturesDetector() = default;
    // A delegate that is an engine::Object (a component) is dropped once it dies; any other
    // must outlive the detector or be replaced first. Null clears it.
    virtual void SetDelegate(IGesturesDetectorDelegate* gesturesDelegate) = 0;
    // (1, 0), (-1, 0), (0, 1), (0, -1) while a swipe is in action, else (0, 0).
    virtual engine::Vec2 GetSwipeDirection() const = 0;
    virtual engine::Vec3 GetTouchStartWorldPosition() const = 0;
    // The larger of the horizontal and the vertical distance from the touch's start.
    virtual float GetTouchMoveMaxDelta(engine::Vec3 touchWorldPos) const = 0;
    virtual std::string GetSwipeDirectionDescription() const = 0;
};

} // namespace game
