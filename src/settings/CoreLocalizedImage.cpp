#include "settings/CoreLocalizedImage.h"

#include "engine/core/Object.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "settings/CoreLocalizationManager.h"

namespace game::corelib {

void LocalizedImage::start() { startRoutine(WaitAndLocalize()); }

void LocalizedImage::onDestroy() { load_.release(); }

engine::Routine LocalizedImage::WaitAndLocalize() {
    while (!LocalizationManager::Instance() || !LocalizationManager::Instance()->IsReady()) co_await engine::nextFrame();
    auto* image = node().getComponent<engine::Image>();
    if (!image) co_return;
    const SystemLanguage language = LocalizationManager::Instance()->CurrentLanguage();
    if (!_localizedImages.empty()) {
        auto it = _localizedImages.find(language);
        _localizedSprite = it == _localizedImages.end() ? std::string() : it->second;
        image->sprite = _localizedSprite;
    }
    const std::string address = _imageBaseName + LocalizationManager::LanguageIdStringForType(language);
    if (_useAddressables) {
        load_ = engine::Addressables::shared().loadSprite(address);
        engine::WeakRef<LocalizedImage> self(this);
        load_.onCompleted([self, address](const engine::AssetHandle<engine::Sprite>& done) {
            LocalizedImage* me = self.get();
            if (!me) return;
            if (done.status() != engine::AssetStatus::Succeeded) {
                me->load_.release();
                return;
            }
            if (auto* img = me->node().getComponent<engine::Image>()) {
                me->_localizedSprite = address;
                img->enabled = true;
                img->sprite = address;
            }
        });
    } else if (_useResources) {
        _localizedSprite = address;
        image->enabled = true;
        image->sprite = _localizedSprite;
    }
}

} // namespace game::corelib
