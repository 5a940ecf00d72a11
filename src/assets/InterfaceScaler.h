#pragma once
#include "engine/node/Component.h"

namespace game {

// On a tablet, makes its canvas scale by the screen's height (or whatever mix it is given), so a
// wide screen does not blow the portrait layout up past the screen's bottom. Put it beside the
// canvas's CanvasScaler. The match is given at construction, as the scene sets it before the
// object wakes; it acts when created.
class InterfaceScaler : public engine::Behaviour {
public:
    explicit InterfaceScaler(float matchForTablets = 1.0f) : canvasScalerMatchForTablets(matchForTablets) {}
    float canvasScalerMatchForTablets;

    // Sets the match now when `isTablet`.
    void Apply(bool isTablet);

protected:
    void awake() override;
};

} // namespace game
