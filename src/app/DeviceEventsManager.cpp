/*
 * Polls the back-key flag each frame and passes a press on through one signal shared by the whole
 * process.
 */
#include "app/DeviceEventsManager.h"

namespace game {

engine::Signal<>& DeviceEventsManager::HardwareBackBtnTappedEvent() {
    static engine::Signal<> s;
    return s;
}

void DeviceEventsManager::update() {
    if (!engine::World::current().input().backKeyDown) return;
    auto& ev = HardwareBackBtnTappedEvent();
    if (!ev.empty()) ev.emit();
}

} // namespace game
