#pragma once
// Shared pieces of the consent, game-service and settings-screen tests: a guard that puts every
// process-wide piece these subsystems touch back as it was, a recorder of opened links, and
// the way a player gets through the game's own startup scene.
#include "app/StartupManager.h"
#include "core/SystemLanguage.h"
#include "engine/core/Prefs.h"
#include "engine/platform/LinkOpener.h"
#include "monetization/AdsManager.h"
#include "progress/PlayerPrefsHelper.h"
#include "services/AppPolicyManager.h"
#include "services/ISocialService.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

#include <string>
#include <vector>

namespace consent_fixtures {

struct ResetGuard {
    ResetGuard() { reset(); }
    ~ResetGuard() {
        reset();
        game::AppPolicyManager::SetFirstStartPromptsEnabled(prompts);
    }
    // Whether the startup asks is the game's setting; a test that changes it gets it back.
    bool prompts = game::AppPolicyManager::FirstStartPromptsEnabled();
    static void reset() {
        game::AppPolicyManager::ResetInstance();
        game::AdsManager::ResetInstance();
        game::ISocialService::Install(nullptr);
        game::SetDeviceCultureOverride("");
        engine::LinkOpener::setOpenerForTests(nullptr);
    }
};

// Every address handed to the link opener (only the accepted ones reach it).
struct OpenedLinks {
    std::vector<std::string> urls;
    OpenedLinks() {
        engine::LinkOpener::setOpenerForTests([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    ~OpenedLinks() { engine::LinkOpener::setOpenerForTests(nullptr); }
};

// What a player who answered the prompts on an earlier start has stored.
inline void storeAnswers(int age) {
    game::PlayerPrefsHelper::SetBool(game::AppPolicyManager::k_appPolicyAccepted, true);
    engine::Prefs::setInt(game::AppPolicyManager::k_userAge, age);
    game::PlayerPrefsHelper::SetBool(game::AppPolicyManager::k_hasTargetedAdsConsent, true);
    engine::Prefs::save();
    engine::Prefs::unload();
}

inline bool startupDone() {
    return game::StartupManager::Instance() && game::StartupManager::Instance()->IsInitialized();
}

// The startup scene's prompt stack.
inline game::PopupsController* prompts(testing_support::TestApp& app) {
    engine::Node* canvas = app.find("Canvas");
    return canvas && app.world().sceneName() == "StartupScene" ? canvas->getComponent<game::PopupsController>() : nullptr;
}

// The front prompt of type T once it is open and done animating; null when it does not come.
template <typename T>
T* waitForPrompt(testing_support::TestApp& app, int frames = 600) {
    T* found = nullptr;
    bool shown = app.stepUntil(
        [&] {
            game::PopupsController* p = prompts(app);
            found = p ? p->GetCurrentPopupVC<T>() : nullptr;
            return found && !found->IsAnimating() && p->GetFrontPopupVC() == found;
        },
        frames);
    return shown ? found : nullptr;
}

} // namespace consent_fixtures
