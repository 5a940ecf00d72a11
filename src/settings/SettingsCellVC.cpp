/*
 * Passes a tap on the row on to the switch and the picture button, skipping those that are gone or
 * inactive.
 */
#include "settings/SettingsCellVC.h"

#include "engine/node/Button.h"
#include "engine/node/Node.h"
#include "ui/ImageSwitchControl.h"

namespace game {

void SettingsCellVC::start() {
    engine::Button* b = node().getComponent<engine::Button>();
    _button = b;
    if (!b) return;
    // The handler holds a weak reference, so a tap arriving after the cell is gone does nothing.
    engine::WeakRef<SettingsCellVC> self(this);
    tap_ = b->onClick.connect([self] {
        if (auto* c = self.get()) c->RowTapped();
    });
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
