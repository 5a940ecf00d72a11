/*
 * Connects the row's button to RowTapped in start; a row without a button gets no connection. The
 * switch and the picture button are checked separately at each tap, so both act when both are
 * active.
 */
#include "settings/SettingsCellVC.h"

#include "engine/core/BindWeak.h"
#include "engine/node/Button.h"
#include "engine/node/Node.h"
#include "ui/ImageSwitchControl.h"

namespace game {

void SettingsCellVC::start() {
    engine::Button* b = node().getComponent<engine::Button>();
    _button = b;
    if (!b) return;
    tap_ = b->onClick.connect(engine::bindWeak(this, &SettingsCellVC::RowTapped));
}

void SettingsCellVC::RowTapped() {
    if (ImageSwitchControl* s = _switchControl.get(); s && s->node().activeInHierarchy()) {
        // As a tap on the switch itself would.
        if (!(s->disableTurnOffOnTap && s->IsOn())) s->Switch();
    }
    if (engine::Button* image = _imageControl.get(); image && image->node().activeInHierarchy() && image->IsInteractable())
        image->onClick.emit();
}

} // namespace game
