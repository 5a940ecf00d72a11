#pragma once
// The settings scene as a player reaches it: the game's own startup, then the scene, with taps
// on its rows through the event system.
#include "services/consent_fixtures.h"

#include "app/StartupManager.h"
#include "engine/World.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "settings/SettingsSC.h"
#include "support/TestApp.h"
#include "ui/PopupsController.h"

#include <gtest/gtest.h>

#include <string>

namespace settings_screen_testing {

inline const std::string kRows = "Canvas/Safe/Tabs/SettingsTab/List/Content/";

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        // Where back leads; the pack list is another subsystem's.
        if (!app.world().scenes().has("MainMenuScene"))
            app.world().scenes().add("MainMenuScene", [](engine::Node& root) { root.addChild("MainMenuStub"); });
    }

    // Starts the game of a player who answered the first-start prompts before, and opens the
    // settings, ready for taps.
    void openSettings() {
        consent_fixtures::storeAnswers(30);
        app.loadScene("StartupScene");
        ASSERT_TRUE(app.stepUntil(consent_fixtures::startupDone, 900)) << "startup did not end";
        app.step(2);
        app.loadScene("SettingsScene");
        ASSERT_TRUE(waitForSettings()) << "the settings scene did not become ready";
    }
    // The scene is ready and its fade-in has uncovered it.
    bool waitForSettings(int frames = 600) {
        return app.stepUntil(
            [this] {
                game::SettingsSC* s = sc();
                engine::Node* fader = app.find("Canvas/Fader");
                return s && s->IsReady() && fader && !fader->getComponent<engine::Image>()->enabled;
            },
            frames);
    }
    game::SettingsSC* sc() {
        engine::Node* n = app.world().sceneName() == "SettingsScene" ? app.find("SettingsScene") : nullptr;
        return n ? n->getComponent<game::SettingsSC>() : nullptr;
    }
    game::PopupsController& popups() { return *sc()->_popupsController.get(); }
    engine::Node* row(const std::string& name) { return app.find(kRows + name + "Row"); }
    void tapRow(const std::string& name) { app.tap(kRows + name + "Row"); }
    template <typename T>
    T* waitForPopup(int frames = 120) {
        T* found = nullptr;
        bool ok = app.stepUntil(
            [&] {
                found = sc() ? popups().GetCurrentPopupVC<T>() : nullptr;
                return found && !found->IsAnimating();
            },
            frames);
        return ok ? found : nullptr;
    }

    consent_fixtures::ResetGuard guard;
    testing_support::TestApp app;
};

} // namespace settings_screen_testing
