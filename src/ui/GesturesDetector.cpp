#include "ui/GesturesDetector.h"

#include "engine/World.h"
#include "engine/node/EventSystem.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"

namespace game {

bool GesturesDetector::IsPointOverUIObject(const engine::Canvas& canvas, engine::Vec2 p) {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    for (engine::Node* n : es->raycastAll(engine::World::current(), p))
        if (engine::canvasOf(*n) == &canvas) return true;
    return false;
}

bool GesturesDetector::IsPointOverAnyUIObject(engine::Vec2 p) {
    engine::EventSystem* es = engine::EventSystem::current();
    return es && es->raycast(engine::World::current(), p) != nullptr;
}

void GesturesDetector::update() {
    if (touchInAction) touchDuration += engine::time().deltaTime();
    for (const engine::PointerEvent& e : engine::World::current().input().pointerEvents) {
        if (!touchInAction) {
            // A touch is taken only where it goes down off the user interface; once taken it
            // is followed to its end, so its end is never lost over an element.
            if (e.phase != engine::PointerPhase::Down || IsPointOverAnyUIObject(e.position)) continue;
            touchInAction = true;
            fingerId_ = e.id;
            lastPosition_ = e.position;
            NotifyListeners({e.id, e.position, TouchPhase::Began});
            HandleTouchBegan(ScreenToWorld(e.position));
            continue;
        }
        if (e.id != fingerId_) continue;
        lastPosition_ = e.position;
        if (e.phase == engine::PointerPhase::Move) {
            NotifyListeners({e.id, e.position, TouchPhase::Moved});
            HandleTouchMoved(ScreenToWorld(e.position));
        } else {
            // A second Down of the same id means its Up was lost: end the touch there.
            touchInAction = false;
            fingerId_ = -1;
            const TouchPhase phase = e.phase == engine::PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            NotifyListeners({e.id, e.position, phase});
            HandleTouchEnded(ScreenToWorld(e.position));
        }
    }
}

void GesturesDetector::onDisable() {
    if (!touchInAction) return;
    touchInAction = false;
    NotifyListeners({fingerId_, lastPosition_, TouchPhase::Canceled});
    HandleTouchEnded(ScreenToWorld(lastPosition_));
    fingerId_ = -1;
}

} // namespace game
