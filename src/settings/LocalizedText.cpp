/*
 * Looks up texts through the game's manager and swaps a label's key for its text. Both onEnable
 * and start lead to Localize, whichever first finds the manager ready.
 */
#include "settings/LocalizedText.h"

#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/LocalizationManager.h"

namespace game {

std::string LocalizedText::T(const std::string& key) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedValue(key) : key;
}

std::string LocalizedText::T(const std::string& key, const std::string& value) {
    std::string text = T(key);
    // Replaces only the first "{0}", whose length is the 3; a text without one is returned
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string LocalizedText::T_Q(const std::string& key, std::int64_t qty) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedStringWithQtyEnding(key, qty) : key;
}

bool LocalizedText::ManagerReady() const { return LocalizationManager::InstanceCreatedAndInitialized(); }

void LocalizedText::onEnable() {
    if (ManagerReady()) Localize();
}

void LocalizedText::start() {
    // onEnable has already done the work if the manager was ready then.
    if (!_localized) startRoutine(WaitAndLocalize());
}

engine::Routine LocalizedText::WaitAndLocalize() {
    auto ready = engine::until([this] { return ManagerReady(); });
    co_await std::move(ready);
    Localize();
}

void LocalizedText::Localize() {
    // After the first pass the label holds the translated text, no longer a key, so a second
    // lookup would search for the wrong thing.
    if (_localized) return;
    if (auto* label = node().getComponent<engine::Label>()) label->setText(Lookup(label->text()));
    _localized = true;
}

} // namespace game
