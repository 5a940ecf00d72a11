#include "app/StartupServices.h"

#include "content/AppConfigData.h"
#include "content/GameDataManager.h"
#include "monetization/AdsProviderFactory.h"
#include "services/AnalyticsHelper.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "worddb/WordsDatabaseManager.h"

namespace game {

// The game's own wiring of the startup sequence. Each subsystem adds its manager here as it
// is built; until then its step completes at once.
class GameStartupServices final : public StartupServices {
public:
    GameStartupServices() {
        // The content follows the chosen language; before the localization manager exists
        // (it is created with the first templates) English is the answer.
        GameDataManager::SetCurrentLanguageSource([] {
            LocalizationManager* l = LocalizationManager::Instance();
            return l ? l->CurrentLanguage() : SystemLanguage::English;
        });
    }

    IInitializable* Manager(ContentManager which) override {
        switch (which) {
        case ContentManager::Localization: return LocalizationManager::Instance();
        case ContentManager::GameData: return GameDataManager::Instance();
        case ContentManager::Settings: return SettingsManager::Instance();
        case ContentManager::WordsDatabase: return WordsDatabaseManager::Instance();
        }
        return nullptr;
    }

    void AnalyticsInitialize() override { AnalyticsHelper::Initialize(); }

    // The provider comes from data/config/ads.json (the development host always gets the dummy).
    void InitializeAdNetworks(bool developmentHost, const AdsProviderConfig& config) override {
        AdsProviderFactory::InitializeAdNetworks(developmentHost, config);
    }

    StartupConfigValues ConfigValues() override {
        StartupConfigValues v;
        SettingsManager* s = SettingsManager::Instance();
        if (!s) return v;
        const AppCommonConfigData& c = s->AppConfigData().Common();
        v.appPolicyLink = c.AppPolicyLink();
        v.appTermsLink = c.AppTermsLink();
        v.appodealApiKeyIos = c.appodealApiKeyIos;
        v.appodealApiKeyAndroid = c.appodealApiKeyAndroid;
        v.enableTestAds = c.EnableTestAds();
        v.enableRemoteConfig = c.EnableRemoteConfig();
        return v;
    }
};

std::unique_ptr<StartupServices> MakeGameStartupServices() { return std::make_unique<GameStartupServices>(); }

} // namespace game
