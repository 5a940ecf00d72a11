/*
 * Decides by exact match whether an entry applies to a locale, and picks the store link by target
 * platform at compile time.
 */
#include "monetization/GameAdvertConfig.h"

#include <algorithm>

namespace game {

bool GameAdvertConfig::IsValidForLocaleId(const std::string& localeId) const {
    return _validLocales.empty() || std::find(_validLocales.begin(), _validLocales.end(), localeId) != _validLocales.end();
}

const std::string& GameAdvertConfig::GetAppStoreLink() const {
#if defined(__ANDROID__)
    return _googlePlayLink;
#else
    return _appStoreLink;
#endif
}

} // namespace game
