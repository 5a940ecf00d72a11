#pragma once
#include "core/SceneType.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class IInitializable;
class PopupsController;

// What the startup sequence needs of the consent store.
class IAppPolicy {
public:
    virtual ~IAppPolicy() = default;
    virtual bool AppPolicyAccepted() = 0;
    virtual void AcceptAppPolicy() = 0;
    virtual bool UserHasProvidedAge() = 0;
    virtual void SetUserAge(int age) = 0;  // accepts 1 to 99 only
    virtual void SetAdsConsent(bool hasConsent) = 0;
    virtual int Age() = 0;                 // 0: not given
    virtual bool HasTargetedAdsConsent() = 0;
};

// The configuration values the sequence reads.
struct StartupConfigValues {
    std::string appPolicyLink;
    std::string appTermsLink;
    std::string appodealApiKeyIos;
    std::string appodealApiKeyAndroid;
    bool enableTestAds = false;
    bool enableRemoteConfig = false;
};

// What the ads provider is built from.
struct AdsProviderConfig {
    std::string applicationKey;
    bool hasTargetedAdsConsent = false;
    int age = 0;
    bool testMode = false;
};

enum class ContentManager { Localization, GameData, Settings, WordsDatabase };

// The managers and platform pieces the startup sequence calls, behind one seam so each
// subsystem plugs in where it is built (GameStartupServices) and tests can put their own.
// A piece that is not there (null, or the default body) is a step that completes at once.
class StartupServices {
public:
    virtual ~StartupServices() = default;

    static StartupServices& Instance();
    // Replaces the services (tests); null restores the game's own.
    static void Install(std::unique_ptr<StartupServices> services);

    virtual void OldDataInit() {}
    virtual IInitializable* Manager(ContentManager which) { return nullptr; }
    virtual IAppPolicy* AppPolicy() { return nullptr; }
    virtual StartupConfigValues ConfigValues() { return {}; }
    // Create the prompt through the popup stack, set it up and show it (no completion callback).
    virtual void ShowPrivacyPolicyPopup(PopupsController* popups, const std::string& policyLink,
                                        const std::string& termsLink, std::function<void()> onAccept) {}
    virtual void ShowAgePopup(PopupsController* popups, std::function<void(int)> onAge) {}
    // Completes when the platform has answered (at once where there is no such request).
    virtual engine::Routine AskForAppTrackingConsent() { return engine::completed(); }
    // Completes when the remote-configuration backend's start task has finished, whatever its outcome.
    virtual engine::Routine FirebaseInitializeAsync() { return engine::completed(); }
    virtual void AnalyticsInitialize() {}
    // Builds the provider (the dummy one in the development host) and hands it to the ads facade.
    virtual void InitializeAdNetworks(bool developmentHost, const AdsProviderConfig& config) {}
    // Calls `activated(success)` once fetching and activating has finished; may never call it.
    virtual void EnableRemoteConfig(bool isDeveloperMode, std::function<void(bool)> activated) {}
};

} // namespace game
