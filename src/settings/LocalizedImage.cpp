/*
 * Waits for the localization manager, then gives the node's image the sprite of the current
 * language. The routine is started once, from start, so a later language switch does not change
 * the picture.
 */
#include "settings/LocalizedImage.h"

#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "settings/LocalizationManager.h"

namespace game {

void LocalizedImage::start() { startRoutine(WaitAndLocalize()); }

engine::Routine LocalizedImage::WaitAndLocalize() {
    engine::Routine ready = LocalizationManager::WaitForInstanceCreatedAndInitialized();
    co_await std::move(ready);
    auto* image = node().getComponent<engine::Image>();
    if (!image) co_return;
    const SystemLanguage language = LocalizationManager::Instance()->CurrentLanguage();
    if (!_localizedImages.empty()) {
        auto it = _localizedImages.find(language);
        _localizedSprite = it == _localizedImages.end() ? std::string() : it->second;
        image->sprite = _localizedSprite;
        engine::Log::message(std::string(enumName(language)));
    }
    // Runs after the map lookup, so this sprite wins when both sources are set up. Only this
    // branch also enables the image.
    if (_useResources) {
        _localizedSprite = _imageBaseName + LocalizationManager::LanguageIdStringForType(language);
        image->enabled = true;
        image->sprite = _localizedSprite;
    }
}

} // namespace game
