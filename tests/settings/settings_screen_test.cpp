// The settings screen played with taps: the sound switch, turning advertising off, the links,
// the version line, the testers' popup behind the logo, back, and a language switch that
// reaches the content, the texts and the word database.
#include "settings_screen_fixture.h"

#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/platform/LinkOpener.h"
#include "monetization/AdsManager.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "settings/LocalizationManager.h"
#include "settings/LocalizedText.h"
#include "settings/SettingsManager.h"
#include "settings/SoundsManager.h"
#include "ui/CheatPopupVC.h"
#include "ui/ImageSwitchControl.h"
#include "ui/LanguageCellVC.h"
#include "ui/LanguagePopupVC.h"
#include "ui/MessagePopupVC.h"
#include "worddb/WordsDatabaseManager.h"

using namespace settings_screen_testing;
using game::SettingsManager;

namespace {

// Unloads the prefs first, so the answer comes from what was saved and not from a value still held
// in memory. A key that was never stored gives -1, which no test can mistake for the 0 or 1 it
// expects.
int storedInt(const char* key) {
    engine::Prefs::unload();
    return engine::Prefs::getInt(key, -1);
}

// Reads the player's file from disk and decodes it, going round the running game's own copy. A
// missing file or a null player gives false, just as a cleared flag does, so only a true answer
// shows that a record was there.
bool storedPlayerHasAdsOff() {
    auto text = engine::Files::readText(game::PlayerDataProvider::FilePath());
    auto player = text ? game::PlayerData::DecodeData(*text) : nullptr;
    return player && player->DisableAds();
}

TEST_F(SettingsScreenTest, OneSwitchTurnsMusicAndEffectsOffAndOnAndTheRowTogglesIt) {
    openSettings();
    game::SoundsManager* sounds = game::SoundsManager::Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sc()->_soundsSwitch->IsOn());
    // Looks the badge up again on each call, so every check sees the sprite of that moment.
    auto icon = [this] { return app.find(kRows + "SoundRow/Icon")->getComponent<engine::Image>()->sprite; };
    EXPECT_EQ(icon(), "settings/icon_sound");

    app.tap(kRows + "SoundRow/Switch");
    EXPECT_FALSE(sounds->SoundEnabled());
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_EQ(icon(), "settings/icon_sound_off") << "the badge shows the sound is off";
    EXPECT_EQ(storedInt(game::SoundsManager::k_soundEnabled), 0);
    EXPECT_EQ(storedInt(game::SoundsManager::k_musicEnabled), 0);

    tapRow("Sound");  // the row, not the switch: the row acts as its switch, once
    // Had both the row and its switch handled the one tap, the two toggles would cancel out and
    // the switch would still be off here.
    EXPECT_TRUE(sc()->_soundsSwitch->IsOn());
    EXPECT_EQ(icon(), "settings/icon_sound");
    EXPECT_EQ(storedInt(game::SoundsManager::k_soundEnabled), 1);
    EXPECT_EQ(storedInt(game::SoundsManager::k_musicEnabled), 1);
}

// The texts of a message popup's message lines, in order (not its buttons).
static std::vector<std::string> popupTexts(game::MessagePopupVC& popup) {
    std::vector<engine::Label*> labels;
    popup.node().getComponentsInChildren(labels);
    std::vector<std::string> out;
    // Climbs from each label towards the popup's root and keeps the text if a node on the way is
    // called "Messages". The climb stops below the root, so a parent of the popup cannot match,
    // and the break keeps a text from being added twice under nested matches.
    for (engine::Label* l : labels)
        for (const engine::Node* n = &l->node(); n && n != &popup.node(); n = n->parent())
            if (n->name() == "Messages" && !l->text().empty()) {
                out.push_back(l->text());
                break;
            }
    return out;
}

TEST_F(SettingsScreenTest, TurningAdsOffIsStoredTwiceAndTheRowStaysHidden) {
    openSettings();
    // The row has to be visible at the start, or finding it hidden after the tap would prove
    // nothing.
    ASSERT_TRUE(row("TurnOffAds")->activeSelf());
    tapRow("TurnOffAds");
    EXPECT_FALSE(row("TurnOffAds")->activeSelf());
    EXPECT_EQ(storedInt(game::AdsManager::k_mandatoryAdsDisabled), 1);
    EXPECT_TRUE(storedPlayerHasAdsOff()) << "the player record is saved with the flag";
    // Said in words: what stops, what stays, and thanks.
    auto* told = waitForPopup<game::MessagePopupVC>();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(popupTexts(*told), (std::vector<std::string>{game::LocalizedText::T("kAdsOffWhatChanges"),
                                                           game::LocalizedText::T("kAdsOffThanks")}));

    // A freshly loaded scene has no memory of the row being hidden by the tap, so a hidden row
    // here must come from the state that was kept.
    app.loadScene("SettingsScene");
    ASSERT_TRUE(waitForSettings());
    EXPECT_FALSE(row("TurnOffAds")->activeSelf()) << "with ads already off the control is not shown";
}

TEST_F(SettingsScreenTest, RowsOpenTheirLinksThroughTheOpener) {
    consent_fixtures::OpenedLinks links;
    openSettings();
    SettingsManager& s = *SettingsManager::Instance();
    const auto& c = s.AppConfigData().Common();
    // The expected addresses come from the same manager and configuration the game uses, so the
    // loop tests which row leads where, not the addresses themselves.
    struct Case {
        const char* row;
        std::string url;
    } cases[] = {{"Review", s.GetStoreLink()},
                 {"WriteUs", s.GetSupportEmailString()},
                 {"Community", c.FbLink()},
                 {"PrivacyPolicy", c.AppPolicyLink()},
                 {"Terms", c.AppTermsLink()}};
    for (const Case& k : cases) {
        // Emptied before each tap, so the comparison also fails if a row opens its link twice or
        // not at all.
        links.urls.clear();
        tapRow(k.row);
        EXPECT_EQ(links.urls, std::vector<std::string>{k.url}) << k.row;
    }
    // Checks only how the address begins; what follows "subject=" is left open.
    EXPECT_EQ(s.GetSupportEmailString().rfind("mailto:support@example.com?subject=", 0), 0u);
}

TEST_F(SettingsScreenTest, ALinkThatCannotBeOpenedShowsItsAddressAndWhy) {
    // Reports failure for whatever it is given, so each row below has to fall back to the message
    // popup.
    engine::LinkOpener::setOpenerForTests([](const std::string&) { return false; });
    openSettings();
    // A web address as it is; a mail address as a player types it, without the encoded subject.
    const struct {
        const char* row;
        std::string shown;
    } cases[] = {{"PrivacyPolicy", SettingsManager::Instance()->AppConfigData().Common().AppPolicyLink()},
                 {"WriteUs", "support@example.com"}};
    for (const auto& c : cases) {
        tapRow(c.row);
        auto* told = waitForPopup<game::MessagePopupVC>();
        ASSERT_NE(told, nullptr) << c.row;
        std::string expected = game::LocalizedText::T("kLinkNotOpened");
        // Puts the address in place of the three characters "{0}". The localised text must contain
        // that placeholder: without it find() returns npos and replace() throws.
        expected.replace(expected.find("{0}"), 3, c.shown);
        EXPECT_EQ(popupTexts(*told), std::vector<std::string>{expected}) << c.row;
        // Closed and given time to go before the next row is tapped, so that the next wait finds a
        // new popup and not this one.
        told->Hide();
        app.step(60);
    }
    engine::LinkOpener::setOpenerForTests(nullptr);
}

TEST_F(SettingsScreenTest, TheCommunityRowFollowsTheDevicesLanguageNotTheGames) {
    struct Case {
        const char* locale;
        bool shown;
    } cases[] = {{"ru_RU.UTF-8", false}, {"en_US.UTF-8", true}, {"uk_UA.UTF-8", true}};
    openSettings();
    // Only the device's culture changes between the cases, and UpdateView() makes the screen apply
    // it. Russian hides the row; Ukrainian, like English, shows it.
    for (Case c : cases) {
        game::SetDeviceCultureOverride(c.locale);
        sc()->UpdateView();
        EXPECT_EQ(row("Community")->activeSelf(), c.shown) << c.locale;
    }
}

TEST_F(SettingsScreenTest, TheVersionLineNamesTheGameAndTheDictionary) {
    openSettings();
    const std::string db = game::WordsDatabaseManager::Instance()->Version();
    ASSERT_FALSE(db.empty());
    EXPECT_EQ(sc()->_appVersionsLabel->text(),
              "Version: " + SettingsManager::ApplicationVersion() + " · Dictionary: " + db);
    // The year may stand anywhere in the footer, so the wording round it can change without
    // touching this test.
    EXPECT_NE(sc()->_footerLabel->text().find(std::to_string(game::DateTime::Now().year)), std::string::npos);
}

TEST_F(SettingsScreenTest, TheLogoOpensTheTestersPopupOnTheCountedTapAndItsSwitchTogglesAds) {
    openSettings();
    const int count = sc()->_logoTapCountForOpenCheatPopup;
    // Stops one short of the count read from the scene: were it 5, four taps must open nothing and
    // the fifth, after the wait, must open the popup. The steps in between give a popup that came
    // too early time to show.
    for (int i = 0; i < count - 1; ++i) app.tap("Canvas/Safe/Logo");
    app.step(20);
    EXPECT_FALSE(popups().HasActivePopup()) << "one tap fewer shows nothing";
    app.tap("Canvas/Safe/Logo");
    auto* cheat = waitForPopup<game::CheatPopupVC>();
    ASSERT_NE(cheat, nullptr);
    EXPECT_EQ(sc()->LogoTapCount(), 0) << "the count starts again";
    EXPECT_TRUE(cheat->enableAdsSC->IsOn()) << "the switch starts in the settings manager's state";

    engine::Log::Capture log;
    app.tap(cheat->enableAdsSC->node());
    EXPECT_TRUE(log.contains("SettingsSC: EnableAdsSwitchTapped False"));
    EXPECT_FALSE(SettingsManager::Instance()->EnableAds());
    // The stored flag says that ads are disabled, so it runs opposite to the switch: off stores 1,
    // on stores 0.
    EXPECT_EQ(storedInt(game::AdsManager::k_mandatoryAdsDisabled), 1);
    EXPECT_TRUE(storedPlayerHasAdsOff());
    EXPECT_FALSE(row("TurnOffAds")->activeSelf());

    // The second tap must undo the first in every place it reached: the manager, the prefs, the
    // player record and the row.
    app.tap(cheat->enableAdsSC->node());
    EXPECT_TRUE(SettingsManager::Instance()->EnableAds());
    EXPECT_EQ(storedInt(game::AdsManager::k_mandatoryAdsDisabled), 0);
    EXPECT_FALSE(storedPlayerHasAdsOff());
    EXPECT_TRUE(row("TurnOffAds")->activeSelf());
}

TEST_F(SettingsScreenTest, BackAndTheBackKeyLeaveForTheMainMenuUnlessAPopupIsOpen) {
    openSettings();
    tapRow("Language");
    ASSERT_NE(waitForPopup<game::LanguagePopupVC>(), nullptr);
    // The first press belongs to the popup. The steps after it let the popup finish closing, and
    // would also let a wrong change of scene come to light.
    app.pressBack();
    app.step(60);
    EXPECT_FALSE(popups().HasActivePopup()) << "the back key closes the popup";
    EXPECT_EQ(app.world().sceneName(), "SettingsScene") << "and does not leave";

    app.pressBack();
    EXPECT_TRUE(app.stepUntil([this] { return app.world().sceneName() == "MainMenuScene"; }, 120));

    // Opened again to try the second way out, the button on the screen, from the same starting
    // point.
    app.loadScene("SettingsScene");
    ASSERT_TRUE(waitForSettings());
    app.tap("Canvas/Safe/TopBar/BackButton");
    EXPECT_TRUE(app.stepUntil([this] { return app.world().sceneName() == "MainMenuScene"; }, 120));
}

TEST_F(SettingsScreenTest, ALanguageSwitchReachesContentTextsAndWordDatabase) {
    openSettings();
    ASSERT_EQ(game::LocalizationManager::Instance()->CurrentLanguage(), game::SystemLanguage::English);
    tapRow("Language");
    auto* popup = waitForPopup<game::LanguagePopupVC>();
    ASSERT_NE(popup, nullptr);
    game::LanguageCellVC* spanish = nullptr;
    // Cells and languages run in parallel: the cell at an index stands for the language at the
    // same index.
    auto cells = popup->Cells();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (popup->languages[i] == game::SystemLanguage::Spanish) spanish = cells[i];
    ASSERT_NE(spanish, nullptr);
    // Held weakly so the test can tell when the old screen is gone. The old controller is ready
    // already, so waiting for readiness alone would end at once, before the switch had rebuilt
    // anything.
    engine::WeakRef<game::SettingsSC> before(sc());
    app.tap(spanish->node());

    ASSERT_TRUE(app.stepUntil([&] { return !before && sc() && sc()->IsReady(); }, 900)) << "the scene opens again";
    ASSERT_TRUE(waitForSettings());
    EXPECT_EQ(game::LocalizationManager::Instance()->CurrentLanguage(), game::SystemLanguage::Spanish);
    EXPECT_EQ(engine::Prefs::getString(game::LocalizationManager::k_savedLanguage), "es");
    auto content = game::GameDataManager::Instance()->GameData();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Language(), game::SystemLanguage::Spanish) << "the levels are the Spanish ones";
    game::WordsDatabaseManager& words = *game::WordsDatabaseManager::Instance();
    EXPECT_TRUE(words.IsExist("ABABA")) << "the Spanish dictionary answers";
    // Compares the open database with the version read straight from the Spanish file, which shows
    // that the file itself was changed and not only the language setting.
    EXPECT_EQ(words.Version(), game::WordsDatabaseManager::ReadVersion(
                                   engine::Files::join(engine::Files::packagedDataDir(), "words_es.db")));
    // Written out rather than fetched through LocalizedText, which would agree with the title even
    // if both were still in English.
    EXPECT_EQ(app.find("Canvas/Safe/TopBar/Title")->getComponent<engine::Label>()->text(), "Ajustes");
    EXPECT_EQ(sc()->_languageImage->sprite, "flag_es");
    EXPECT_NE(sc()->_appVersionsLabel->text().find(words.Version()), std::string::npos);
}

} // namespace
