#pragma once
#include "core/CoreSingletonComponent.h"
#include "engine/core/Signal.h"

namespace game {

// Dispatches the device back key: once per frame in which it went down, every handler is
// called once, in the order added. Handlers (scene controllers, popup stacks) connect when
// enabled and disconnect when disabled, and decide for themselves whether to act.
class DeviceEventsManager : public CoreSingletonComponent<DeviceEventsManager> {
public:
    static engine::Signal<>& HardwareBackBtnTappedEvent();

protected:
    void update() override;
};

} // namespace game
