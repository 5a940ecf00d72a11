/*
 * Fills in a sample popup's title and connects its optional OK button to PopupBgTapped, skipping
 * either widget if its reference is empty.
 */
#include "dev/GalleryPopupVC.h"

#include "engine/core/BindWeak.h"
#include "engine/node/Button.h"
#include "engine/node/Label.h"

namespace game {

GalleryPopupVC* GalleryPopupVC::Setup(const std::string& title, std::function<void()> hideCallback) {
    SetupPopup(std::move(hideCallback));
    SetHideOnBgTapEnabled(true);
    if (auto* l = titleLabel.get()) l->setText(title);
    if (auto* b = okButton.get()) {
        ok_ = b->onClick.connect(engine::bindWeak(this, &GalleryPopupVC::PopupBgTapped));
    }
    return this;
}

} // namespace game
