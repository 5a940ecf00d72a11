#include "services/AppPolicyManager.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerPrefsHelper.h"

namespace game {

namespace {
std::unique_ptr<AppPolicyManager>& instance() {
    static std::unique_ptr<AppPolicyManager> s;
    return s;
}
} // namespace

AppPolicyManager& AppPolicyManager::Instance() {
    auto& s = instance();
    // Answers belong to the preferences of one persistent folder: a new folder is a new player.
    if (!s || s->persistentDir_ != engine::Files::persistentDataDir()) s.reset(new AppPolicyManager());
    return *s;
}

void AppPolicyManager::ResetInstance() { instance().reset(); }

namespace {
bool& promptsEnabled() {
    static bool on = true;
    return on;
}
} // namespace

void AppPolicyManager::SetFirstStartPromptsEnabled(bool enabled) { promptsEnabled() = enabled; }
bool AppPolicyManager::FirstStartPromptsEnabled() { return promptsEnabled(); }

AppPolicyManager::AppPolicyManager() : persistentDir_(engine::Files::persistentDataDir()) {
    int stored = engine::Prefs::getInt(k_userAge, 0);
    if (stored != 0 && !IsValidAge(stored)) {
        // Only SetUserAge writes the key, and it writes 1 to 99: anything else is a damaged
        // store. Treated as not given, so the prompt asks again instead of passing a wrong age
        // to the analytics and ad services.
        engine::Log::error("AppPolicyManager: stored age " + std::to_string(stored) + " is not 1 to 99; asking again");
        stored = 0;
    }
    userAge = stored;
    appPolicyAccepted = PlayerPrefsHelper::GetBool(k_appPolicyAccepted, false);
    hasTargetedAdsConsent = PlayerPrefsHelper::GetBool(k_hasTargetedAdsConsent, false);
}

void AppPolicyManager::AcceptAppPolicy() {
    appPolicyAccepted = true;
    PlayerPrefsHelper::SetBool(k_appPolicyAccepted, true);
    engine::Prefs::save();
}

void AppPolicyManager::SetUserAge(int age) {
    if (!IsValidAge(age)) return;
    userAge = age;
    engine::Prefs::setInt(k_userAge, age);
    engine::Prefs::save();
}

void AppPolicyManager::SetAdsConsent(bool hasConsent) {
    if (hasConsent == hasTargetedAdsConsent) return;
    hasTargetedAdsConsent = hasConsent;
    PlayerPrefsHelper::SetBool(k_hasTargetedAdsConsent, hasConsent);
    engine::Prefs::save();
}

} // namespace game
