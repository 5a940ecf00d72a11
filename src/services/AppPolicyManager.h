#pragma once
#include "app/StartupServices.h"

#include <memory>
#include <string>

namespace game {

// The player's three answers that the consent-dependent services need: the privacy policy and
// terms accepted, the age (1 to 99; 0 = not given) and the targeted-ads consent. Kept in the
// stored preferences and read once, when the instance is created. A plain service: created on
// first use, lives for the run (a change of the persistent folder, as between test worlds,
// starts a fresh one). Nothing withdraws an acceptance or clears the age. Main thread only.
class AppPolicyManager final : public IAppPolicy {
public:
    static constexpr const char* k_userAge = "KVR_userAge";
    static constexpr const char* k_appPolicyAccepted = "KVR_appPolicyAccepted";
    static constexpr const char* k_hasTargetedAdsConsent = "KVR_hasTargetedAdsConsent";
    static constexpr int kMinAge = 1;
    static constexpr int kMaxAge = 99;
    // Below this age the player counts as a child for UserIsChild().
    static constexpr int kAdultAge = 14;

    // Valid until ResetInstance() or until the persistent folder changes.
    static AppPolicyManager& Instance();
    // Tests: the next Instance() reads the preferences afresh.
    static void ResetInstance();

    bool AppPolicyAccepted() override { return appPolicyAccepted; }
    int Age() override { return userAge; }
    bool HasTargetedAdsConsent() override { return hasTargetedAdsConsent; }

    // Stores the acceptance and saves the preferences.
    void AcceptAppPolicy() override;
    // Only 1 to 99 is stored (and saved); any other value is ignored, so the age is asked again.
    void SetUserAge(int age) override;
    // Stores and saves only when the value changes.
    void SetAdsConsent(bool hasConsent) override;

    bool UserIsChild() const { return userAge < kAdultAge; }
    bool UserHasProvidedAge() override { return userAge != 0; }

    static bool IsValidAge(int age) { return age >= kMinAge && age <= kMaxAge; }

    // Whether the startup sequence asks for the answers that are still owed (shows the
    // first-start prompts). On in the game; off only for tools that start the game without a
    // player. While off, nothing is asked or recorded and the consent-dependent services start
    // with no consent and no age, the most protective treatment (UserIsChild() holds for age 0).
    static void SetFirstStartPromptsEnabled(bool enabled);
    static bool FirstStartPromptsEnabled();

private:
    AppPolicyManager();

    int userAge = 0;
    bool appPolicyAccepted = false;
    bool hasTargetedAdsConsent = false;
    std::string persistentDir_;
};

} // namespace game
