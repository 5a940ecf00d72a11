/*
 * Waits in a routine until ManagerReady() holds, then sets the node's image from the language read
 * at that moment. The routine then ends, so a later language switch leaves the picture as it is.
 */
#include "settings/LocalizedImage.h"

#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "settings/LocalizationManager.h"

namespace game {

void LocalizedImage::start() { startRoutine(WaitAndLocalize()); }

bool LocalizedImage::ManagerReady() const { return LocalizationManager::InstanceCreatedAndInitialized(); }

// Dereferences the instance without a null check, so it may be called only once ManagerReady() has
// answered true, as WaitAndLocalize does.
SystemLanguage LocalizedImage::ManagerLanguage() const { return LocalizationManager::Instance()->CurrentLanguage(); }

void LocalizedImage::LogChosenLanguage(SystemLanguage language) const { engine::Log::message(std::string(enumName(language))); }

void LocalizedImage::ShowNamedPicture(engine::Image& image, const std::string& name) {
    if (!_useResources) return;
    _localizedSprite = name;
    image.enabled = true;
    image.sprite = _localizedSprite;
}

engine::Routine LocalizedImage::WaitAndLocalize() {
    auto ready = engine::until([this] { return ManagerReady(); });
    co_await std::move(ready);
    auto* image = node().getComponent<engine::Image>();
    if (!image) co_return;
    const SystemLanguage language = ManagerLanguage();
    if (!_localizedImages.empty()) {
        auto it = _localizedImages.find(language);
        // A language without an entry clears the sprite instead of keeping the one set before.
        _localizedSprite = it == _localizedImages.end() ? std::string() : it->second;
        image->sprite = _localizedSprite;
        LogChosenLanguage(language);
    }
    // Runs last, so with _useResources on, the named picture replaces one chosen from the table.
    ShowNamedPicture(*image, _imageBaseName + LanguageIdStringForType(language));
}

} // namespace game
