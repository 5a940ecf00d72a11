/*
 * Turns the began, moved and ended positions of a touch into taps and four-way swipes for a
 * delegate, and hands raw touches to a list of listeners. The Handle methods share the start point
 * and the swipe flags, so they must be called in touch order; HandleTouchEnded clears the flags
 * for the next touch. NotifyListeners is a separate path that leaves the gesture state alone.
 */
#include "ui/BaseGesturesDetector.h"

#include "assets/ResolutionMonitor.h"
#include "assets/ScreenHelper.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

// The cast finds out at run time whether the target is an engine object whose life can be watched.
// A null pointer gives an entry whose get() is null, so SetDelegate(nullptr) clears the delegate.
template <typename T>
BaseGesturesDetector::Held<T> BaseGesturesDetector::hold(T* p) {
    Held<T> h;
    h.target = p;
    if (auto* o = dynamic_cast<engine::Object*>(p)) {
        h.tracked = true;
        h.life.reset(o);
    }
    return h;
}

void BaseGesturesDetector::SetDelegate(IGesturesDetectorDelegate* d) { delegate = hold(d); }

float BaseGesturesDetector::GetTouchMoveMaxDelta(engine::Vec3 p) const {
    // The larger axis distance, not the straight line: an offset of (3, 4) gives 4.
    return std::max(std::fabs(p.x - touchStartWorldPos.x), std::fabs(p.y - touchStartWorldPos.y));
}

std::string BaseGesturesDetector::GetSwipeDirectionDescription() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", swipeDirection.x, swipeDirection.y);
    return buf;
}

void BaseGesturesDetector::AddTouchesListener(ITouchesListener* l) {
    if (!l) return;
    // The get() test matters when a new listener has the address of a dead one: the pointers
    // match, but the stale entry must not count as a duplicate.
    for (auto& h : touchesListeners)
        if (h.target == l && h.get()) return;
    std::erase_if(touchesListeners, [](const Held<ITouchesListener>& h) { return !h.get(); });
    touchesListeners.push_back(hold(l));
}

void BaseGesturesDetector::RemoveTouchesListener(ITouchesListener* l) {
    std::erase_if(touchesListeners, [l](const Held<ITouchesListener>& h) { return h.target == l || !h.get(); });
}

std::size_t BaseGesturesDetector::TouchesListenersCount() const {
    return static_cast<std::size_t>(
        std::count_if(touchesListeners.begin(), touchesListeners.end(), [](const auto& h) { return h.get() != nullptr; }));
}

void BaseGesturesDetector::NotifyListeners(const Touch& touch) {
    // A listener may add or remove listeners: walk a copy.
    auto listeners = touchesListeners;
    for (auto& h : listeners) {
        ITouchesListener* l = h.get();
        if (!l) continue;
        switch (touch.phase) {
        case TouchPhase::Began: l->OnTouchBegan(touch); break;
        case TouchPhase::Moved: l->OnTouchMoved(touch); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: l->OnTouchEndedOrCanceled(touch); break;
        }
    }
}

engine::Vec3 BaseGesturesDetector::ScreenToWorld(engine::Vec2 px, engine::Vec2 screen) const {
    // Without a height there is no scale to divide by, so the result is the origin.
    if (screen.y <= 0) return {0, 0, 0};
    const ResolutionMonitor* camera = mainCamera ? mainCamera.get() : ResolutionMonitor::Main();
    const float halfHeight = camera ? camera->cameraOrthographicSize : cameraOrthographicSize;
    // With half-height 5 on a 1000 x 2000 screen a pixel is 0.005 units, so pixel (750, 500)
    // becomes (1.25, 2.5). Pixel y runs down and world y up, hence the swapped subtraction.
    const float unitsPerPixel = 2.0f * halfHeight / screen.y;
    return {(px.x - screen.x * 0.5f) * unitsPerPixel, (screen.y * 0.5f - px.y) * unitsPerPixel, 0};
}

engine::Vec3 BaseGesturesDetector::ScreenToWorld(engine::Vec2 px) const {
    return ScreenToWorld(px, ScreenHelper::ScreenSizeFor(node()));
}

void BaseGesturesDetector::HandleTouchBegan(engine::Vec3 p) {
    touchDuration = 0;
    swipeBegan = false;
    touchStartWorldPos = p;
    if (IGesturesDetectorDelegate* d = Delegate()) d->TouchStarted(*this, p);
}

void BaseGesturesDetector::HandleTouchMoved(engine::Vec3 p) {
    if (!swipeInAction) {
        const float dx = p.x - touchStartWorldPos.x, dy = p.y - touchStartWorldPos.y;
        const float m = std::max(std::fabs(dx), std::fabs(dy));
        // With the default swipeTreshold, a move of 0.5 already rules out a tap but does not yet
        // pick a direction.
        if (m > SWIPE_INIT_TRESHOLD) swipeBegan = true;
        if (m > swipeTreshold) {
            // Set even when the swipe is too slow to report, so the direction stays fixed and no
            // report follows later in the same touch.
            swipeInAction = true;
            // A tie counts as vertical: (2, -2) gives the direction (0, -1).
            if (std::fabs(dx) > std::fabs(dy)) swipeDirection = {dx > 0 ? 1.0f : -1.0f, 0};
            else swipeDirection = {0, dy > 0 ? 1.0f : -1.0f};
            if (touchDuration <= swipeDurationTreshold)
                if (IGesturesDetectorDelegate* d = Delegate()) d->SwipeWasDetected(*this);
        }
    }
    if (IGesturesDetectorDelegate* d = Delegate()) d->TouchMoved(*this, p);
}

void BaseGesturesDetector::HandleTouchEnded(engine::Vec3 p) {
    const float dx = p.x - touchStartWorldPos.x, dy = p.y - touchStartWorldPos.y;
    // swipeBegan remembers a finger that went out and came back, so returning to the start is no
    // tap. The distance here is the straight line, not the larger axis.
    if (!swipeBegan && std::sqrt(dx * dx + dy * dy) <= SWIPE_INIT_TRESHOLD)
        if (IGesturesDetectorDelegate* d = Delegate()) d->TapWasDetected(*this);
    // Cleared before TouchFinished, so a delegate that asks for the swipe direction there gets (0,
    // 0).
    swipeInAction = false;
    swipeBegan = false;
    swipeDirection = {0, 0};
    if (IGesturesDetectorDelegate* d = Delegate()) d->TouchFinished(*this, p);
}

} // namespace game
