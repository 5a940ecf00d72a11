// Backing up and restoring progress from the settings, as a player does it: the backup lands in
// the saved-games folder, the restore shows what will change and changes nothing until the
// player says yes. In the four languages; set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "settings_screen_fixture.h"

#include "content/GameDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/ScrollRect.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressBackup.h"
#include "progress/SavedGamesServiceDesktop.h"
#include "support/Screenshot.h"
#include "ui/MessagePopupVC.h"

#include <tuple>
#include <vector>

using namespace settings_screen_testing;

namespace {

// Reads the player's file rather than the wallet in memory, to see what has really been saved. A
// file that is absent or does not decode gives -1.
int storedHints() {
    auto text = engine::Files::readText(game::PlayerDataProvider::FilePath());
    auto player = text ? game::PlayerData::DecodeData(*text) : nullptr;
    return player ? player->Hints() : -1;
}

// The progress rows are the last of the list: scrolled to first, as a player does.
void scrollToTheEnd(testing_support::TestApp& app) {
    auto* scroll = app.find("Canvas/Safe/Tabs/SettingsTab/List")->getComponent<engine::ScrollRect>();
    // {0, 0} is the far end of the list; the frames after it let the rows settle where the taps
    // will look for them.
    scroll->setNormalizedPosition({0, 0});
    app.step(3);
}

// The parameters are the language id and the width and height of the screen.
class ProgressBackupScreen : public SettingsScreenTest,
                             public ::testing::WithParamInterface<std::tuple<const char*, int, int>> {
protected:
    // Labels that are switched off are left out, as the player does not see them and they may
    // still hold raw keys.
    std::vector<std::string> texts(engine::Node& under) {
        std::vector<engine::Label*> labels;
        under.getComponentsInChildren(labels);
        std::vector<std::string> out;
        for (engine::Label* l : labels)
            if (l->node().activeInHierarchy()) out.push_back(l->text());
        return out;
    }
    // A missing translation shows up as its own key, so a text that begins with "k" and a capital
    // letter, like "kNextLevel", is taken for one.
    void expectLocalised(engine::Node& under) {
        for (const std::string& t : texts(under))
            EXPECT_FALSE(t.size() > 1 && t[0] == 'k' && t[1] >= 'A' && t[1] <= 'Z') << t;
    }
    // Keeps the order of the node tree, which the tests rely on when they tap a button by its
    // index.
    std::vector<engine::Button*> buttons(game::MessagePopupVC& popup) {
        std::vector<engine::Button*> all, shown;
        popup.buttonsContainer->getComponentsInChildren(all);
        for (engine::Button* b : all)
            if (b->node().activeInHierarchy()) shown.push_back(b);
        return shown;
    }
    // Stands in for the synced saved-games folder, so the backup goes to a temporary place.
    testing_support::TempDir synced;
};

TEST_P(ProgressBackupScreen, BackUpThenRestoreShowsTheChangesFirst) {
    auto [language, width, height] = GetParam();
    // Has to be set before the settings open, as the game's startup picks the language.
    engine::Prefs::setString("QPZ_savedLanguage", language);
    game::SavedGamesServiceDesktop::SetFolder(synced.path());
    engine::Prefs::unload();
    testing_support::Screenshot shot(app, width, height);
    const std::string name = std::string(language) + "_" + std::to_string(width) + "x" + std::to_string(height);
    openSettings();
    scrollToTheEnd(app);
    expectLocalised(app.world().sceneRoot());
    shot.take();
    shot.saveIfAsked("settings_progress_" + name);

    // Taken before the backup: the number the restore must bring back.
    const int hints = game::GameDataManager::Instance()->PlayerData().Hints();
    tapRow("BackupProgress");
    auto* done = waitForPopup<game::MessagePopupVC>();
    ASSERT_NE(done, nullptr);
    expectLocalised(done->node());
    EXPECT_TRUE(engine::Files::exists(game::SavedGamesServiceDesktop::PathOf(game::ProgressBackup::kSavedGameName)));
    shot.take();
    shot.saveIfAsked("settings_backup_done_" + name);
    app.tap(buttons(*done).at(0)->node());
    // Gives the popup time to close, so it does not catch the next tap.
    app.step(60);

    // Hints spent after the backup: the restore gives them back, once the player agrees.
    game::GameDataManager::Instance()->PlayerData().ModifyHints(-3);
    // Saved, so the file holds the lowered number as well; otherwise the check before agreeing
    // would compare with the old one.
    game::GameDataManager::Instance()->PlayerDataProvider().SaveData();
    tapRow("RestoreProgress");
    auto* confirm = waitForPopup<game::MessagePopupVC>();
    ASSERT_NE(confirm, nullptr);
    expectLocalised(confirm->node());
    const auto shown = texts(confirm->node());
    // With 10 hints at the backup, the line has to contain "7 → 10".
    const std::string change = std::to_string(hints - 3) + " \u2192 " + std::to_string(hints);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](auto& t) { return t.find(change) != std::string::npos; }))
        << "the hints line says what changes";
    // The popup is already open here, so showing the changes must not have applied them.
    EXPECT_EQ(storedHints(), hints - 3) << "nothing changes before the player agrees";
    shot.take();
    shot.saveIfAsked("settings_restore_confirm_" + name);

    auto choices = buttons(*confirm);
    // The first of the two buttons agrees to the restore.
    ASSERT_EQ(choices.size(), 2u);
    app.tap(choices[0]->node());
    app.step(60);
    // Both the file and the wallet in memory must follow: a wallet left at the old number could be
    // saved over the restored file later.
    EXPECT_EQ(storedHints(), hints);
    EXPECT_EQ(game::GameDataManager::Instance()->PlayerData().Hints(), hints) << "the wallet in play follows";
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgressBackupScreen,
                         ::testing::Values(std::tuple{"en", 1080, 1920}, std::tuple{"es", 1080, 1920},
                                           std::tuple{"ru", 1080, 1920}, std::tuple{"tr", 1080, 1920}));

TEST_F(SettingsScreenTest, ARestoreOfADamagedBackupSaysWhyAndChangesNothing) {
    testing_support::TempDir synced;
    game::SavedGamesServiceDesktop::SetFolder(synced.path());
    engine::Prefs::unload();
    openSettings();
    scrollToTheEnd(app);
    // Puts plain text where the backup belongs, so there is a file to restore but it is no ZIP
    // archive.
    engine::Files::writeTextAtomic(game::SavedGamesServiceDesktop::PathOf(game::ProgressBackup::kSavedGameName), "torn");
    // Read from the file before the tap, to compare with the same file afterwards.
    const int hints = storedHints();
    tapRow("RestoreProgress");
    auto* refused = waitForPopup<game::MessagePopupVC>();
    ASSERT_NE(refused, nullptr);
    std::vector<engine::Label*> labels;
    refused->node().getComponentsInChildren(labels);
    bool saysZip = false;
    // One label that mentions ZIP is enough; the rest of the wording is left open.
    for (auto* l : labels) saysZip = saysZip || l->text().find("ZIP") != std::string::npos;
    EXPECT_TRUE(saysZip) << "the reason is shown";
    EXPECT_EQ(storedHints(), hints);
}

} // namespace
