// Every game popup drawn as the player sees it, in the development scene, at 1080 x 1920: the
// popup opens, its texts are localised, nothing reports an error. Set LETTERBLOOM_SCREENSHOT_DIR
// to keep the pictures.
#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "settings/LocalizationManager.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "ui/BasePopupVC.h"
#include "ui/PopupsController.h"
#include "ui/PopupsScene.h"
#include "ui/PopupsSceneSC.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using game::PopupsScenePopup;
using game::PopupsSceneSC;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

using Case = std::tuple<const char*, PopupsScenePopup>;

class GamePopupsPicture : public ::testing::TestWithParam<Case> {};

TEST_P(GamePopupsPicture, OpensLocalisedAndDrawsWithoutErrors) {
    auto [language, popup] = GetParam();
    TestApp app;
    Screenshot shot(app, 1080, 1920);
    engine::Log::Capture log;
    auto* m = game::LocalizationManager::CreateObject(app.world().sceneRoot()).getComponent<game::LocalizationManager>();
    m->SwitchLanguage(game::LanguageForIdString(language), nullptr);
    ASSERT_TRUE(app.stepUntil([m] { return m->IsInitialized(); }, 10));

    game::RegisterPopupsScene(app.world().scenes());
    PopupsSceneSC::s_parameters = game::PopupsSceneParameters{popup};
    app.loadScene("PopupsScene");
    // The show animation, the sparkles' delay and the confetti in mid-air.
    app.step(55);

    auto* popups = app.find("Canvas")->getComponent<game::PopupsController>();
    ASSERT_TRUE(popups->HasOpenedPopup());
    game::BasePopupVC* front = popups->GetFrontPopupVC();
    EXPECT_FALSE(front->IsAnimating());

    // Every text on it is a text of the language, not a key.
    std::vector<engine::Label*> labels;
    front->node().getComponentsInChildren(labels);
    ASSERT_FALSE(labels.empty());
    for (engine::Label* l : labels)
        EXPECT_FALSE(l->text().size() > 1 && l->text()[0] == 'k' && l->text()[1] >= 'A' && l->text()[1] <= 'Z')
            << l->node().path() << ": " << l->text();

    shot.take();
    shot.saveIfAsked(std::string("game_popup_") + PopupsSceneSC::NameOf(popup) + "_" + language);
    // The popups' pictures come from the "popups" atlas of the art build; a build whose art
    // step does not pack that folder draws placeholders and says so, which is not this test's
    // concern.
    bool packed = !engine::SpriteRegistry::shared().tagOf("popups/ribbon").empty();
    for (const std::string& e : log.texts(engine::LogLevel::Error))
        if (packed || e.rfind("Sprite not found: ", 0) != 0) ADD_FAILURE() << e;
}

const Case kCases[] = {
    {"en", PopupsScenePopup::LevelComplete},   {"en", PopupsScenePopup::LevelCompleteNoAd},
    {"en", PopupsScenePopup::PackComplete},    {"en", PopupsScenePopup::Pause},
    {"en", PopupsScenePopup::Message},         {"en", PopupsScenePopup::MessageImage},
    {"en", PopupsScenePopup::Info},            {"en", PopupsScenePopup::NoInternet},
    {"en", PopupsScenePopup::Language},        {"en", PopupsScenePopup::SignIn},
    {"en", PopupsScenePopup::SignInProgress},  {"en", PopupsScenePopup::SignInError},
    {"ru", PopupsScenePopup::LevelComplete},   {"ru", PopupsScenePopup::PackComplete},
    {"ru", PopupsScenePopup::Pause},           {"ru", PopupsScenePopup::Message},
    {"ru", PopupsScenePopup::SignIn},          {"es", PopupsScenePopup::Pause},
    {"es", PopupsScenePopup::PackComplete},    {"es", PopupsScenePopup::SignInError},
    {"tr", PopupsScenePopup::LevelComplete},   {"tr", PopupsScenePopup::Pause},
    {"tr", PopupsScenePopup::Language},        {"tr", PopupsScenePopup::Message},
};

INSTANTIATE_TEST_SUITE_P(Popups, GamePopupsPicture, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(std::get<0>(info.param)) + "_" + PopupsSceneSC::NameOf(std::get<1>(info.param));
});

} // namespace
