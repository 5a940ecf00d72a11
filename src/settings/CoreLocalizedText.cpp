/*
 * Routes text lookups to the shared library's manager, asking for the instance on each call, so a
 * manager created later is picked up.
 */
#include "settings/CoreLocalizedText.h"

#include "settings/CoreLocalizationManager.h"

namespace game::corelib {

std::string LocalizedText::T(const std::string& key) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedValue(key) : key;
}

// Without a manager the bare key comes back and `qty` is not used.
std::string LocalizedText::T_Q(const std::string& key, std::int64_t qty) {
    LocalizationManager* m = LocalizationManager::Instance();
    return m ? m->GetLocalizedStringWithQtyEnding(key, qty) : key;
}

bool LocalizedText::ManagerReady() const {
    LocalizationManager* m = LocalizationManager::Instance();
    return m && m->IsReady();
}

} // namespace game::corelib
