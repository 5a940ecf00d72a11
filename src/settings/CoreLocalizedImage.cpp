/*
 * Points the game's picture component at the shared library's manager and adds a second way to
 * load. With `_useAddressables` the picture changes only once its sprite has arrived; until then,
 * or after a failed load, the image stays as it was.
 */
#include "settings/CoreLocalizedImage.h"

#include "engine/core/Object.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "settings/CoreLocalizationManager.h"

namespace game::corelib {

void LocalizedImage::onDestroy() { load_.release(); }

bool LocalizedImage::ManagerReady() const {
    LocalizationManager* m = LocalizationManager::Instance();
    return m && m->IsReady();
}

// Call only after ManagerReady() has returned true: the instance is used here without a null
// check.
SystemLanguage LocalizedImage::ManagerLanguage() const { return LocalizationManager::Instance()->CurrentLanguage(); }

void LocalizedImage::ShowNamedPicture(engine::Image& image, const std::string& name) {
    if (!_useAddressables) {
        game::LocalizedImage::ShowNamedPicture(image, name);
        return;
    }
    load_ = engine::Addressables::shared().loadSprite(name);
    // The load may finish after this component is gone, hence the weak reference.
    engine::WeakRef<LocalizedImage> self(this);
    load_.onCompleted([self, name](const engine::AssetHandle<engine::Sprite>& done) {
        LocalizedImage* me = self.get();
        if (!me) return;
        if (done.status() != engine::AssetStatus::Succeeded) {
            me->load_.release();
            return;
        }
        // Looked up again instead of capturing `image`, which may have been removed meanwhile. On
        // success load_ is kept, so the sprite stays held while it is shown.
        if (auto* img = me->node().getComponent<engine::Image>()) {
            me->_localizedSprite = name;
            img->enabled = true;
            img->sprite = name;
        }
    });
}

} // namespace game::corelib
