#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/node/Component.h"
#include "ui/IGesturesDetector.h"

#include <vector>

namespace engine {
class Node;
}

namespace game {

class ResolutionMonitor;

// The gesture rules shared by GesturesDetector (screen touches) and UIGesturesDetector (pointer
// events on an element): taps and four-way swipes from a touch's began, moved and ended, in
// world units.
//
//   began   touchDuration 0, no swipe begun; start = the touch; delegate TouchStarted
//   moved   unless a swipe is in action: m = max(|dx|, |dy|) from the start; m > 0.1 begins a
//           swipe (no tap any more); m > swipeTreshold puts a swipe in action in the dominant
//           direction and, within swipeDurationTreshold of the touch's start, reports
//           SwipeWasDetected; then delegate TouchMoved
//   ended   a tap when no swipe began and the end is within 0.1 of the start; swipe state
//           cleared; delegate TouchFinished
//
// World units: the screen is seen by an orthographic camera centred on it, y up: the main camera
// (ResolutionMonitor::Main) when one lives, else one of half-height cameraOrthographicSize (1
// unit is then a tenth of the screen's height with the default 5).
class BaseGesturesDetector : public engine::Behaviour, public IGesturesDetector {
public:
    static constexpr float SWIPE_INIT_TRESHOLD = 0.1f;

    float swipeTreshold = 1.0f;
    float swipeDurationTreshold = 0.4f;
    float tapDetectDelay = 0.1f;  // kept for the scenes; detection does not use it
    float cameraOrthographicSize = 5.0f;  // without a main camera
    engine::WeakRef<ResolutionMonitor> mainCamera;  // taken when first active

    void SetDelegate(IGesturesDetectorDelegate* gesturesDelegate) override;
    engine::Vec2 GetSwipeDirection() const override { return swipeDirection; }
    engine::Vec3 GetTouchStartWorldPosition() const override { return touchStartWorldPos; }
    float GetTouchMoveMaxDelta(engine::Vec3 touchWorldPos) const override;
    std::string GetSwipeDirectionDescription() const override;

    // Added once (a second add is ignored); removed if present. A listener that is an
    // engine::Object is dropped once it dies; any other must outlive the detector.
    void AddTouchesListener(ITouchesListener* touchesListener);
    void RemoveTouchesListener(ITouchesListener* touchesListener);
    std::size_t TouchesListenersCount() const;


    // The world point of a window pixel, on a screen of `screenPixels`.
    engine::Vec3 ScreenToWorld(engine::Vec2 pixels, engine::Vec2 screenPixels) const;

protected:
    void HandleTouchBegan(engine::Vec3 worldPos);
    void HandleTouchMoved(engine::Vec3 worldPos);
    void HandleTouchEnded(engine::Vec3 worldPos);
    void NotifyListeners(const Touch& touch);
    engine::Vec3 ScreenToWorld(engine::Vec2 pixels) const;

    engine::Vec2 swipeDirection{0, 0};
    engine::Vec3 touchStartWorldPos{0, 0, 0};
    bool swipeInAction = false;
    bool swipeBegan = false;
    float touchDuration = 0;

private:
    template <typename T>
    struct Held {
        T* target = nullptr;
        bool tracked = false;  // an engine::Object: checked before every use
        engine::WeakRef<engine::Object> life;
        T* get() const { return !tracked || life.get() ? target : nullptr; }
    };
    template <typename T>
    static Held<T> hold(T* p);
    IGesturesDetectorDelegate* Delegate() const { return delegate.get(); }

    Held<IGesturesDetectorDelegate> delegate;
    std::vector<Held<ITouchesListener>> touchesListeners;
};

} // namespace game
