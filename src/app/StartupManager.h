#pragma once
#include "app/StartupServices.h"
#include "core/SceneType.h"
#include "core/SingletonComponent.h"

#include <functional>
#include <vector>

namespace game {

class PopupsController;

// Brings the game up, once per run: creates the managers, initialises the four content
// managers one after another, collects the policy acceptance, the age and the tracking
// consent, starts the consent-dependent services, waits at most 5 seconds for remote
// configuration, marks itself initialised and opens the first scene. Scene controllers wait
// on WaitForInitialized() before they read any manager.
class StartupManager : public SingletonComponent<StartupManager> {
public:
    static constexpr float kRemoteConfigTimeLimit = 5.0f;

    engine::WeakRef<PopupsController> popupsController;
    std::vector<engine::Prefab> managerTemplates;
    std::vector<engine::Prefab> consentDependentManagerTemplates;
    SceneType sceneToOpen = SceneType::None;
    // The authoring/development host: dummy ads and developer-mode remote configuration.
    bool developmentHost = false;

    engine::Routine Initialize() override;
    bool IsInitialized() override { return isInitialized; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }

protected:
    void start() override;

private:
    engine::Routine ShowPolicyPopup();
    engine::Routine ShowAgePopup();
    engine::Routine InitConsentDependentManagers();
    engine::Routine EnableRemoteConfigOrTimeOut();
    engine::Routine RunManager(ContentManager which);

    bool isInitialized = false;
    std::function<void(int)> ageCallback_;
};

} // namespace game
