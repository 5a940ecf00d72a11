/*
 * On tablets, replaces the canvas scaler's width-or-height match with the configured tablet value
 * when the component wakes; on other devices the scaler keeps its own setting.
 */
#include "assets/InterfaceScaler.h"

#include "assets/ScreenHelper.h"
#include "engine/core/Log.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"

namespace game {

void InterfaceScaler::awake() { Apply(ScreenHelper::DeviceIsTablet()); }

void InterfaceScaler::Apply(bool isTablet) {
    if (!isTablet) return;
    auto* scaler = node().getComponent<engine::CanvasScaler>();
    // Without a scaler the error is logged and nothing changes.
    if (!scaler) {
        engine::Log::error("InterfaceScaler: no CanvasScaler on " + node().name());
        return;
    }
    scaler->matchWidthOrHeight = canvasScalerMatchForTablets;
}

} // namespace game
