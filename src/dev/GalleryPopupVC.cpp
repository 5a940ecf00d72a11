#include "dev/GalleryPopupVC.h"

#include "engine/node/Button.h"
#include "engine/node/Label.h"

namespace game {

GalleryPopupVC* GalleryPopupVC::Setup(const std::string& title, std::function<void()> hideCallback) {
    SetupPopup(std::move(hideCallback));
    SetHideOnBgTapEnabled(true);
    if (auto* l = titleLabel.get()) l->setText(title);
    if (auto* b = okButton.get()) {
        engine::WeakRef<GalleryPopupVC> self(this);
        ok_ = b->onClick.connect([self] {
            if (auto* p = self.get()) p->PopupBgTapped();
        });
    }
    return this;
}

} // namespace game
