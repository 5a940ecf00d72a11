#include "app/StartupServices.h"

#include "app/SceneFrame.h"
#include "app/StartupManager.h"
#include "content/AppConfigData.h"
#include "content/GameDataManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Canvas.h"
#include "engine/node/Node.h"
#include "services/AppPolicyManager.h"
#include "services/AppTrackingConsentManager.h"
#include "monetization/AdsProviderFactory.h"
#include "progress/OldDataReader.h"
#include "services/AnalyticsHelper.h"
#include "services/AppConfigHelper.h"
#include "services/FirebaseManager.h"
#include "services/RemoteConfigWrapper.h"
#include "mascot/RateVC.h"
#include "engine/core/Signal.h"
#include "settings/LegacyDataSource.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "ui/AgePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PrivacyPolicyPopupVC.h"
#include "worddb/WordsDatabaseManager.h"

namespace game {

namespace {

// The stack the first-start prompts open on: the startup scene's, else (a scene built without
// one) an overlay of its own, so the prompt the sequence waits for is always on screen.
PopupsController& promptStack(PopupsController* popups) {
    if (popups) return *popups;
    engine::Log::error("Startup: no popup stack for the first-start prompts; showing them on an overlay");
    engine::Node& overlay = SceneFrame::Canvas(engine::World::current().sceneRoot(), "PromptsOverlay");
    overlay.getComponent<engine::Canvas>()->sortingOrder = 1000;
    auto& stack = overlay.addComponent<PopupsController>();
    stack.popupsParent = &overlay;
    return stack;
}

// Builds the prompt of type T on the stack (adding its template when the stack lacks one).
template <typename T>
T* createPrompt(PopupsController* popups) {
    PopupsController& stack = promptStack(popups);
    T* prompt = stack.Create<T>();
    if (!prompt) {
        stack.commonPopups.push_back(T::Template());
        prompt = stack.Create<T>();
    }
    if (!prompt) engine::Log::error("Startup: the first-start prompt could not be created");
    return prompt;
}

// The age prompt; it comes back when the age given was not taken. Free of the services
// object: the prompt's callback may run after the startup services are gone.
void showAgePrompt(PopupsController* popups, std::function<void(int)> onAge) {
    engine::WeakRef<PopupsController> stack(popups);
    if (auto* prompt = createPrompt<AgePopupVC>(popups)) {
        prompt->Setup([stack, onAge](int age) {
            if (onAge) onAge(age);
            // The sequence waits for a stored age; an age that was not taken would leave it
            // waiting with no prompt on screen, so the prompt comes back.
            if (!AppPolicyManager::Instance().UserHasProvidedAge()) {
                engine::Log::error("Startup: age " + std::to_string(age) + " was not taken; asking again");
                showAgePrompt(stack.get(), onAge);
            }
        });
        prompt->Show();
    }
}

} // namespace

// The game's own wiring of the startup sequence. Each subsystem adds its manager here as it
// is built; until then its step completes at once.
// (The content's language source is installed by the localization manager itself, not here:
// tests that put in their own services still get it.)
class GameStartupServices final : public StartupServices {
public:
    // Finds the older edition's data before any manager exists; the first language and the
    // first tutorial follow what it found.
    void OldDataInit() override {
        StartupManager* startup = StartupManager::Instance();
        OldDataReader::Init(startup && startup->developmentHost ? OldDataHost::DevelopmentHost : OldDataHost::Device);
        LegacyDataSource::Set([] { return OldDataReader::IsExist(); });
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

    engine::Routine FirebaseInitializeAsync() override {
        // Lookups go through the wrapper from now on; they give nothing until remote values are enabled.
        AppConfigHelper::SetRemoteConfigSource(
            [](const std::string& key) { return FirebaseManager::Instance().RemoteConfigWrapper().GetConfigString(key); });
        return FirebaseManager::Instance().InitializeAsync();
    }

    void AnalyticsInitialize() override {
        AnalyticsHelper::Initialize();
        // The mascot's rating buttons report here; the connections live as long as the game.
        static engine::ScopedConnection rated;
        if (!rated.connected())
            rated = RateVC::WordDescriptionDidRated().connect(
                [](std::int32_t pack, std::int32_t level, const std::string& word, const std::string& description, bool good) {
                    AnalyticsHelper::LogRateWordDescription(pack, level, word, description, good);
                });
        static engine::ScopedConnection ratedDaily;
        if (!ratedDaily.connected())
            ratedDaily = RateVC::DailyWordDescriptionDidRated().connect(
                [](const std::string& day, const std::string& word, const std::string& description, bool good) {
                    AnalyticsHelper::LogRateDailyWordDescription(day, word, description, good);
                });
    }

    void EnableRemoteConfig(bool isDeveloperMode, std::function<void(bool)> activated) override {
        FirebaseManager::Instance().EnableRemoteConfig(isDeveloperMode, std::move(activated), nullptr);
    }

    // The provider comes from data/config/ads.json (the development host always gets the dummy).
    void InitializeAdNetworks(bool developmentHost, const AdsProviderConfig& config) override {
        AdsProviderFactory::InitializeAdNetworks(developmentHost, config);
    }

    // Without the prompts the sequence skips steps 8 and 9 (see AppPolicyManager).
    IAppPolicy* AppPolicy() override {
        return AppPolicyManager::FirstStartPromptsEnabled() ? &AppPolicyManager::Instance() : nullptr;
    }

    void ShowPrivacyPolicyPopup(PopupsController* popups, const std::string& policyLink, const std::string& termsLink,
                                std::function<void()> onAccept) override {
        if (auto* prompt = createPrompt<PrivacyPolicyPopupVC>(popups)) {
            prompt->Setup(policyLink, termsLink, std::move(onAccept));
            prompt->Show();
        }
    }

    void ShowAgePopup(PopupsController* popups, std::function<void(int)> onAge) override {
        showAgePrompt(popups, std::move(onAge));
    }

    engine::Routine AskForAppTrackingConsent() override { return AppTrackingConsentManager::AskForAppTrackingConsent(); }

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
