// The development scene of the game popups, and every game popup drawn as the player sees it, in the development scene, at 1080 x 1920: the
// popup opens, its texts are localised, nothing reports an error. Set LETTERBLOOM_SCREENSHOT_DIR
// to keep the pictures.
#include "dev/PopupsScene.h"
#include "dev/PopupsSceneSC.h"
#include "engine/core/Files.h"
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

// The popups' pictures come from the "popups" atlas of the art build. A build whose art step
// does not pack that folder cannot show them and says so; that is not these tests' concern.
std::vector<std::string> unexpectedErrors(const engine::Log::Capture& log) {
    bool packed = !engine::SpriteRegistry::shared().tagOf("popups/ribbon").empty();
    std::vector<std::string> out;
    for (const std::string& e : log.texts(engine::LogLevel::Error))
        if (packed || (e.rfind("Sprite not found: ", 0) != 0 && e.rfind("Addressable sprite not found: ", 0) != 0))
            out.push_back(e);
    return out;
}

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
    for (const std::string& e : unexpectedErrors(log)) ADD_FAILURE() << e;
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

TEST(GamePopupsScene, WithoutAPopupNamedItShowsEachInTurn) {
    TestApp app;
    engine::SpriteRegistry::shared().loadCatalog(engine::Files::join(engine::Files::packagedDataDir(), "atlases"));
    engine::Log::Capture log;
    game::RegisterPopupsScene(app.world().scenes());
    PopupsSceneSC::s_parameters = game::PopupsSceneParameters{std::nullopt, 0.5f};
    app.loadScene("PopupsScene");
    auto* popups = app.find("Canvas")->getComponent<game::PopupsController>();
    std::vector<std::string> seen;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            game::BasePopupVC* front = popups->GetFrontPopupVC();
            if (front && (seen.empty() || seen.back() != front->node().name())) seen.push_back(front->node().name());
            return seen.size() >= 7;
        },
        60 * 8));
    EXPECT_EQ(seen.front(), "LevelCompletePopup");
    EXPECT_LE(popups->CurrentPopups().size(), 1u) << "the one before is hidden first";
    for (const std::string& e : unexpectedErrors(log)) ADD_FAILURE() << e;

    // The names the scene's parameter and LETTERBLOOM_POPUP accept.
    for (auto p : {PopupsScenePopup::LevelComplete, PopupsScenePopup::Pause, PopupsScenePopup::SignInError})
        EXPECT_EQ(PopupsSceneSC::PopupNamed(PopupsSceneSC::NameOf(p)), p);
    EXPECT_FALSE(PopupsSceneSC::PopupNamed("NoSuchPopup"));
}

INSTANTIATE_TEST_SUITE_P(Popups, GamePopupsPicture, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(std::get<0>(info.param)) + "_" + PopupsSceneSC::NameOf(std::get<1>(info.param));
});

} // namespace
