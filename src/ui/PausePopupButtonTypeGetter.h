#pragma once
#include "engine/node/Component.h"
#include "ui/PausePopupVC.h"

namespace game {

// Names the ButtonType of a pause popup button (set by the template).
class PausePopupButtonTypeGetter : public engine::Component {
public:
    explicit PausePopupButtonTypeGetter(PausePopupVC::ButtonType type = PausePopupVC::ButtonType::Game)
        : buttonType(type) {}
    PausePopupVC::ButtonType buttonType;
};

} // namespace game
