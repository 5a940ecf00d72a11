// What a player sees of the settings: both tabs and the testers' popup at 1080 x 1920, in the
// four languages, with every text localised and nothing missing. Set LETTERBLOOM_SCREENSHOT_DIR
// to keep the pictures.
#include "settings_screen_fixture.h"

#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/render/SpriteRegistry.h"
#include "settings/LocalizedText.h"
#include "support/Screenshot.h"
#include "ui/CheatPopupVC.h"

#include <vector>

using namespace settings_screen_testing;

namespace {

// Serves both kinds of test below: the TEST_P runs once for each language code, while the TEST_F
// runs once and must not call GetParam(), which has a value only in a parameterised test.
class SettingsPictures : public SettingsScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    void expectLocalised(engine::Node& under) {
        std::vector<engine::Label*> labels;
        under.getComponentsInChildren(labels);
        // A text counts as an untranslated key when it starts with 'k' and a capital:
        // "kTabGameInfo" fails, while "k" or "km" passes. The size check comes first so that a
        // one-letter text is never asked for its second letter.
        for (engine::Label* l : labels)
            EXPECT_FALSE(l->text().size() > 1 && l->text()[0] == 'k' && l->text()[1] >= 'A' && l->text()[1] <= 'Z')
                << l->node().path() << ": " << l->text();
    }
};

TEST_P(SettingsPictures, BothTabsAndTheTestersPopupDrawLocalised) {
    const std::string language = GetParam();
    engine::Prefs::setString("QPZ_savedLanguage", language);
    engine::Prefs::save();
    // Saved before the unload, so that the next read finds the language in storage and not just in
    // memory. All of this has to come before openSettings() for the screen to start in that
    // language.
    engine::Prefs::unload();
    testing_support::Screenshot shot(app, 1080, 1920);
    // Started before the scene loads, so the check at the end covers errors from loading as well
    // as from the taps.
    engine::Log::Capture log;
    openSettings();

    expectLocalised(app.world().sceneRoot());
    shot.take();
    shot.saveIfAsked("settings_" + language);

    app.tap("Canvas/TabBar/Buttons/GameInfoTabButton");
    app.step(5);
    EXPECT_TRUE(app.find("Canvas/Safe/Tabs/GameInfoTab")->activeInHierarchy());
    // The header names the tab on show.
    auto header = [this] { return app.find("Canvas/Safe/TopBar/Title")->getComponent<engine::Label>()->text(); };
    EXPECT_EQ(header(), game::LocalizedText::T("kTabGameInfo"));
    shot.take();
    shot.saveIfAsked("settings_about_" + language);

    app.tap("Canvas/TabBar/Buttons/SettingsTabButton");
    EXPECT_EQ(header(), game::LocalizedText::T("kSettingsTitle"));
    for (int i = 0; i < sc()->_logoTapCountForOpenCheatPopup; ++i) app.tap("Canvas/Safe/Logo");
    auto* cheat = waitForPopup<game::CheatPopupVC>();
    ASSERT_NE(cheat, nullptr);
    expectLocalised(cheat->node());
    shot.take();
    shot.saveIfAsked("settings_testers_" + language);

    // Without the logo in the sprite registry the art counts as not packed, and errors that begin
    // with "Sprite not found: " are let through (rfind from position 0 is a starts-with test).
    // With the art packed, every error line fails the test.
    bool packed = !engine::SpriteRegistry::shared().tagOf("settings/logo").empty();
    for (const std::string& e : log.texts(engine::LogLevel::Error))
        if (packed || e.rfind("Sprite not found: ", 0) != 0) ADD_FAILURE() << e;
}

TEST_F(SettingsPictures, OpenedAsTheFirstSceneItShowsTextsNotKeys) {
    consent_fixtures::storeAnswers(30);
    app.loadScene("SettingsScene");  // as --scene SettingsScene does: no startup scene before
    ASSERT_TRUE(waitForSettings()) << "the settings scene did not become ready";
    app.step(5);
    expectLocalised(app.world().sceneRoot());
}

// Each code becomes a test of its own, numbered 0 to 3 in this order.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsPictures, ::testing::Values("en", "es", "ru", "tr"));

} // namespace
