/*
 * Brings the pack list into the states worth looking at and offers a picture of each to
 * saveIfAsked(), checking before most pictures which pack is at the snap point. withPictures()
 * comes first in each test, since shot is null until then, and records and preferences are written
 * before the menu opens.
 */
#include "mainmenu_fixture.h"

#include "content/GameData.h"
#include "engine/core/Prefs.h"
#include "engine/node/Label.h"
#include "progress/PlayerData.h"
#include "settings/LocalizationManager.h"

using namespace mainmenu_testing;

// What the player sees: the pack list with an opened, a completed and a closed pack in view.
TEST_F(MainMenuFixture, ThePackListLooksFinished) {
    withPictures();
    startGame();
    storePackStates({{1, PackState::Completed}, {2, PackState::Opened}, {3, PackState::Closed}}, 2);
    openMenu();
    EXPECT_EQ(packNumberAtSnapPoint(), 2);
    shot->saveIfAsked("mainmenu_pack_list");
    // Starting at pack 2, this goes back one pack to 1, and the longer drag below goes forward two
    // to 3.
    dragAndHold(700);
    EXPECT_EQ(packNumberAtSnapPoint(), 1);
    shot->saveIfAsked("mainmenu_pack_completed");
    dragAndHold(-1500);
    EXPECT_EQ(packNumberAtSnapPoint(), 3);
    shot->saveIfAsked("mainmenu_pack_closed");
}

// The same screen in Russian, with game services on and some words found: the longest texts
// fit their places.
TEST_F(MainMenuFixture, ThePackListLooksFinishedInRussianWithGameServices) {
    withPictures();
    // Written before startGame() because the language is settled during startup; the assertion
    // below stops the test if the choice was not taken up.
    engine::Prefs::setString(game::LocalizationManager::k_savedLanguage, "ru");
    engine::Prefs::setInt("qpz_signInPopupShown", 1);
    engine::Prefs::save();
    startGame();
    ASSERT_EQ(data().CurrentLanguage(), game::SystemLanguage::Russian);
    auto* settings = game::SettingsManager::Instance();
    game::AppConfigData config = settings->AppConfigData();
    config.appCommonConfigData.enableGameServicesLoginLeaderboardsAchievementsAndUIElements = true;
    settings->SetConfiguration(config, settings->DebugConfig());
    storePackStates({{1, PackState::Opened}, {2, PackState::Closed}}, 1);
    auto content = data().GameData();
    // Completes levels 1 to 20 of pack 1, each loaded and saved through its own provider. The
    // level data is dereferenced unchecked, so the pack needs at least 20 levels.
    for (int level = 1; level <= 20; ++level) {
        game::LevelProgressDataProvider levels;
        auto record = levels.LoadData(*content->GetLevelData(1, level));
        record->SetOnAllWords(true);
        ASSERT_TRUE(levels.SaveData());
    }
    data().PlayerData().ModifyScores(12850);
    game::MainSC& menu = openMenu();
    EXPECT_EQ(menu.scoresLabel->text(), "12850");
    EXPECT_TRUE(app.find("Canvas/Safe/Column/GameServices")->activeSelf());
    shot->saveIfAsked("mainmenu_pack_list_ru");
    // A drag to the left moves on to the next pack, from 1 to the closed pack 2.
    dragAndHold(-700);
    EXPECT_EQ(packNumberAtSnapPoint(), 2);
    shot->saveIfAsked("mainmenu_pack_closed_ru");
}
