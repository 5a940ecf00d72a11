#include "settings/CoreLocalizedText.h"

#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "settings/CoreLocalizationManager.h"

namespace game::corelib {
namespace {
bool managerReady() {
    LocalizationManager* m = LocalizationManager::Instance();
    return m && m->IsReady();
}
} // namespace

std::string LocalizedText::T(const std::string& key) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedValue(key) : key;
}

std::string LocalizedText::T_Q(const std::string& key, std::int64_t qty) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedStringWithQtyEnding(key, qty) : key;
}

void LocalizedText::onEnable() {
    if (managerReady()) Localize();
}

void LocalizedText::start() {
    if (!_localized) startRoutine(WaitAndLocalize());
}

engine::Routine LocalizedText::WaitAndLocalize() {
    while (!managerReady()) co_await engine::nextFrame();
    Localize();
}

void LocalizedText::Localize() {
    if (_localized) return;
    if (auto* label = node().getComponent<engine::Label>()) label->setText(T(label->text()));
    _localized = true;
}

} // namespace game::corelib
