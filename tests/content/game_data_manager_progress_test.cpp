/*
 * Starts the whole game through its startup scene and checks what a first start leaves in memory
 * and on disk. The start has to finish before the manager is used, so a helper steps the app until
 * startup reports that it is done. The test then opens a level through the progress providers,
 * sees the change through the game data, and resets the progress.
 */
#include "app/StartupManager.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "engine/core/Files.h"
#include "engine/platform/DeviceInfo.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressProviders.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestApp;

namespace {
// Up to 600 steps are allowed for startup. The condition tests Instance() before using it, since
// the manager may not exist yet when the stepping begins.
GameDataManager& startGame(TestApp& app) {
    app.answeredFirstStartPrompts();
    app.loadScene("StartupScene");
    EXPECT_TRUE(app.stepUntil([] { return StartupManager::Instance() && StartupManager::Instance()->IsInitialized(); }, 600));
    return *GameDataManager::Instance();
}
} // namespace

TEST(GameDataManagerProgress, FirstStartMakesThePlayerRecordAndReadsProgressOfTheLanguage) {
    engine::DeviceInfo::setDeviceModelForTests("Test Phone");
    TestApp app;
    GameDataManager& m = startGame(app);
    EXPECT_EQ(m.PlayerData().Hints(), m.PlayerConfig().Hints());
    EXPECT_TRUE(engine::Files::exists(PlayerDataProvider::FilePath()));
    auto& game = m.GameProgressDataProvider().LoadData(*m.GameData());
    EXPECT_EQ(game.GetPackState(1), PackState::Opened);
    // The next level of level 1 is level 2 of pack 1: closed until something opens it.
    EXPECT_EQ(m.GameData()->GetNextLevelState(1, 1), LevelState::Closed);
    PackProgressData& pack = m.PackProgressDataProvider().LoadData(*m.GameData()->GetPackData(1));
    // LoadData hands out a reference, so the change is made in the provider's own record. The game
    // data then sees level 2 as opened without being loaded again.
    pack.TryChangeStateToOpen(2);
    m.PackProgressDataProvider().SaveData();
    EXPECT_EQ(m.GameData()->GetNextLevelState(1, 1), LevelState::Opened);
    m.GameProgressDataProvider().SaveData();
    // The progress file must exist before the reset; otherwise finding its folder gone afterwards
    // would prove nothing.
    ASSERT_TRUE(engine::Files::exists(ProgressPaths::GameProgressFile(m.CurrentLanguage())));
    GameDataManager::ResetProgress();
    EXPECT_FALSE(engine::Files::exists(ProgressPaths::GameDataFolder()));
    EXPECT_TRUE(engine::Files::exists(PlayerDataProvider::FilePath())) << "the player file stays";
}
