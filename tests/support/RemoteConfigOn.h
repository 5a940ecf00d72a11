/*
 * Wraps the startup services made by the game's own factory and passes calls on to them, stepping
 * in at two places. The configuration values come back with the remote switch forced to true, and
 * the request for remote values is reported to a test's callbacks before it goes out and again
 * when its answer arrives. A test sets the callbacks it wants on the object; one left empty is
 * skipped.
 */
#pragma once
// The game's own startup services with remote configuration switched on, whatever the shipped
// configuration says; `onEnable` (optional) hears when the startup asks for the values and
// `onAnswer` when they have come.
#include "app/StartupServices.h"

#include <functional>
#include <memory>

namespace game {
std::unique_ptr<StartupServices> MakeGameStartupServices();  // app/GameStartupServices.cpp
}

namespace testing_support {

class RemoteConfigOn final : public game::StartupServices {
public:
    std::function<void()> onEnable;
    std::function<void(bool)> onAnswer;

    RemoteConfigOn() : game_(game::MakeGameStartupServices()) {}
    void OldDataInit() override { game_->OldDataInit(); }
    game::IInitializable* Manager(game::ContentManager which) override { return game_->Manager(which); }
    game::IAppPolicy* AppPolicy() override { return game_->AppPolicy(); }
    game::StartupConfigValues ConfigValues() override {
        // The switch is set on a local value that is then returned; the other values stay as the
        // game's own services gave them.
        auto v = game_->ConfigValues();
        v.enableRemoteConfig = true;
        return v;
    }
    void ShowPrivacyPolicyPopup(game::PopupsController* popups, const std::string& policyLink, const std::string& termsLink,
                                std::function<void()> onAccept) override {
        game_->ShowPrivacyPolicyPopup(popups, policyLink, termsLink, std::move(onAccept));
    }
    void ShowAgePopup(game::PopupsController* popups, std::function<void(int)> onAge) override {
        game_->ShowAgePopup(popups, std::move(onAge));
    }
    engine::Routine AskForAppTrackingConsent() override { return game_->AskForAppTrackingConsent(); }
    engine::Routine FirebaseInitializeAsync() override { return game_->FirebaseInitializeAsync(); }
    void AnalyticsInitialize() override { game_->AnalyticsInitialize(); }
    void InitializeAdNetworks(bool developmentHost, const game::AdsProviderConfig& config) override {
        game_->InitializeAdNetworks(developmentHost, config);
    }
    void EnableRemoteConfig(bool isDeveloperMode, std::function<void(bool)> activated) override {
        // Runs before the request is passed on, so a test hears the request ahead of its answer
        // even if that answer comes within the call.
        if (onEnable) onEnable();
        // The lambda holds `this`, so this object must still be alive when the answer comes.
        // `onAnswer` is looked up at that moment and runs before the startup's own callback.
        game_->EnableRemoteConfig(isDeveloperMode, [this, activated = std::move(activated)](bool ok) {
            if (onAnswer) onAnswer(ok);
            if (activated) activated(ok);
        });
    }

private:
    std::unique_ptr<game::StartupServices> game_;
};

} // namespace testing_support
