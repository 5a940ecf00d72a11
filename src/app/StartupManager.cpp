/*
 * Runs the game's start as one coroutine that awaits nested routines in a fixed order, so each
 * stage can rely on what the earlier ones left behind. Managers and platform pieces are reached
 * through one StartupServices object, which is held here, built on first use and replaceable. The
 * prompts and the remote configuration answer through callbacks, while the routines poll for the
 * resulting state and resume once it holds.
 */
#include "app/StartupManager.h"

#include "app/GameScenesManager.h"
#include "app/StartupServices.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// A function-local static is constructed on first use, so the slot is ready even for a caller that
// runs during static initialisation elsewhere.
std::unique_ptr<StartupServices>& installed() {
    static std::unique_ptr<StartupServices> s;
    return s;
}
} // namespace

std::unique_ptr<StartupServices> MakeGameStartupServices();  // GameStartupServices.cpp

// An empty slot is filled here, which is how installing null brings the game's own services back
// on the next call.
StartupServices& StartupServices::Instance() {
    auto& s = installed();
    if (!s) s = MakeGameStartupServices();
    return *s;
}

// The previous object is destroyed by the assignment, and references taken from Instance() die
// with it. Initialize() keeps such a reference across its waits, so install before the sequence
// starts.
void StartupServices::Install(std::unique_ptr<StartupServices> services) { installed() = std::move(services); }

void StartupManager::start() {
    // Only the registered singleton may run the sequence; a second copy of this component, or one
    // already initialised, starts nothing.
    if (!isInitialized && Instance() == this) startRoutine(Initialize());
}

engine::Routine StartupManager::RunManager(ContentManager which) {
    IInitializable* m = StartupServices::Instance().Manager(which);
    if (!m) co_return;  // not part of this build: nothing to wait for
    engine::Routine init = m->Initialize();
    co_await std::move(init);
}

engine::Routine StartupManager::Initialize() {
    auto& services = StartupServices::Instance();
    engine::Log::message("StartupManager Initialize");
    // Writes that a kill or a crash interrupted leave their temporary files behind.
    engine::Files::removeStaleTemporaries(engine::Files::persistentDataDir());
    // Runs before any manager is created or initialised, so old data is dealt with before they can
    // read theirs.
    services.OldDataInit();

    // Each singleton registers itself while it is created, so every manager is reachable
    // through Instance() right after this.
    for (auto& prefab : managerTemplates)
        if (prefab) prefab(engine::World::current().sceneRoot());

    // Strictly one after another: a manager's routine must finish before the next one begins, so a
    // later manager may use an earlier one. Changing the order changes what is ready for whom.
    for (ContentManager which : {ContentManager::Localization, ContentManager::GameData, ContentManager::Settings,
                                 ContentManager::WordsDatabase}) {
        engine::Routine step = RunManager(which);
        co_await std::move(step);
    }

    // Without a consent store both prompts are skipped. With one, each prompt is judged on its
    // own: a player who accepted the policy but gave no age sees only the age prompt.
    if (IAppPolicy* policy = services.AppPolicy()) {
        if (!policy->AppPolicyAccepted()) {
            engine::Routine prompt = ShowPolicyPopup();
            co_await std::move(prompt);
        }
        if (!policy->UserHasProvidedAge()) {
            engine::Routine prompt = ShowAgePopup();
            co_await std::move(prompt);
        }
    }

    engine::Routine consent = services.AskForAppTrackingConsent();
    co_await std::move(consent);
    engine::Routine dependent = InitConsentDependentManagers();
    co_await std::move(dependent);

    // Set before the scene is loaded, because IsInitialized() reports this flag and the
    // controllers of the new scene wait for it.
    isInitialized = true;
    engine::Log::message("StartupManager Initialized");
    if (sceneToOpen != SceneType::None) GameScenesManager::Load(sceneToOpen);
}

engine::Routine StartupManager::ShowPolicyPopup() {
    auto& services = StartupServices::Instance();
    IAppPolicy* policy = services.AppPolicy();
    StartupConfigValues config = services.ConfigValues();
    services.ShowPrivacyPolicyPopup(popupsController.get(), config.appPolicyLink, config.appTermsLink,
                                    [] {
                                        // The store is looked up again when the player accepts, so
                                        // the callback holds no pointer of its own.
                                        if (IAppPolicy* p = StartupServices::Instance().AppPolicy())
                                            p->AcceptAppPolicy();
                                    });
    // The wait watches the store, not the popup: closing the prompt without acceptance being
    // recorded does not let the sequence continue.
    auto accepted = engine::until([policy] { return policy->AppPolicyAccepted(); });
    co_await accepted;
}

engine::Routine StartupManager::ShowAgePopup() {
    auto& services = StartupServices::Instance();
    IAppPolicy* policy = services.AppPolicy();
    // One callback object, made once and reused by every age the prompt reports.
    if (!ageCallback_) {
        ageCallback_ = [](int age) {
            if (IAppPolicy* p = StartupServices::Instance().AppPolicy()) {
                p->SetUserAge(age);
                p->SetAdsConsent(true);
            }
        };
    }
    services.ShowAgePopup(popupsController.get(), ageCallback_);
    // Ends when the store says an age is present, not when the callback fires. An age outside the
    // 1 to 99 that the store accepts does not by itself end the wait.
    auto given = engine::until([policy] { return policy->UserHasProvidedAge(); });
    co_await given;
}

// Runs after the prompts and the tracking request, since the ad settings below are read from the
// answers. The backend start is awaited first, so the managers, analytics and remote configuration
// that follow find it finished.
engine::Routine StartupManager::InitConsentDependentManagers() {
    auto& services = StartupServices::Instance();
    engine::Routine backend = services.FirebaseInitializeAsync();
    co_await std::move(backend);

    for (auto& prefab : consentDependentManagerTemplates)
        if (prefab) prefab(engine::World::current().sceneRoot());

    services.AnalyticsInitialize();

    StartupConfigValues config = services.ConfigValues();
    AdsProviderConfig ads;
#if defined(__APPLE__)
    ads.applicationKey = config.appodealApiKeyIos;
#else
    ads.applicationKey = config.appodealApiKeyAndroid;
#endif
    // With no consent store the defaults stay: no targeted-ads consent and age 0, which means not
    // given.
    if (IAppPolicy* policy = services.AppPolicy()) {
        ads.hasTargetedAdsConsent = policy->HasTargetedAdsConsent();
        ads.age = policy->Age();
    }
    ads.testMode = config.enableTestAds;
    services.InitializeAdNetworks(developmentHost, ads);

    if (config.enableRemoteConfig) {
        engine::Routine remote = EnableRemoteConfigOrTimeOut();
        co_await std::move(remote);
    }
}

engine::Routine StartupManager::EnableRemoteConfigOrTimeOut() {
    // Shared with the callback: a late answer after the time limit only sets a flag nobody reads.
    auto done = std::make_shared<bool>(false);
    // The success value is ignored: a failed activation ends the wait just as a successful one
    // does.
    StartupServices::Instance().EnableRemoteConfig(developmentHost, [done](bool) { *done = true; });
    const double begin = engine::time().timeAsDouble();
    // Checked against game time, with the answer tested first. If the wait begins at 12.0 seconds
    // and no answer comes, it ends at the first check later than 17.0.
    auto over = engine::until([done, begin] {
        return *done || engine::time().timeAsDouble() - begin > kRemoteConfigTimeLimit;
    });
    co_await over;
}

} // namespace game
