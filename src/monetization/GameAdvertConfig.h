#pragma once
#include <string>
#include <vector>

namespace game {

// One cross-promotion entry (configuration). Nothing in the game reads it yet.
class GameAdvertConfig {
public:
    // True when no locale is listed or `localeId` is one of them.
    bool IsValidForLocaleId(const std::string& localeId) const;
    // The Google Play link on Android, the App Store link elsewhere.
    const std::string& GetAppStoreLink() const;

    std::string _identifier;
    std::string _name;
    std::string _imageName;
    std::string _appStoreLink;
    std::string _googlePlayLink;
    std::string _text;
    std::string _bigImageName;
    float _probability = 0;
    std::vector<std::string> _validLocales;
    std::string _bigImage;  // sprite address
};

} // namespace game
