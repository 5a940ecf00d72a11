// The testers' level-completion tool writes the stored progress of the current language as the
// player would find it on the next start.
#include "services/consent_fixtures.h"

#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "engine/node/Button.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "support/TestApp.h"
#include "ui/SetCompleteLevelsCheatVC.h"

#include <gtest/gtest.h>

using game::LevelState;
using game::PackState;
using game::SetCompleteLevelsCheatVC;

namespace {

// Drives the level-completion tool through its pickers and its apply button, then reads the stored
// progress back through newly made providers instead of asking the tool. SetUp stores the consent
// answers, runs the startup scene to its end and only then takes the content from GameDataManager,
// because the tool and the checks both work on that content. The tool's view is built last, on a
// canvas of its own.
class LevelCompletionTool : public ::testing::Test {
protected:
    void SetUp() override {
        consent_fixtures::storeAnswers(30);
        app.loadScene("StartupScene");
        ASSERT_TRUE(app.stepUntil(consent_fixtures::startupDone, 900));
        content = game::GameDataManager::Instance()->GameData();
        ASSERT_TRUE(content && content->PackExist(3)) << "the tool is checked on content with three packs or more";
        // The tests pass this constant as the number of a pack's last level, so the content has to
        // agree with it.
        ASSERT_EQ(content->GetLevelsCount(1), SetCompleteLevelsCheatVC::kLevelsPerPack);
        engine::Node& canvas = app.world().sceneRoot().addChild("ToolCanvas");
        canvas.addComponent<engine::Canvas>();
        canvas.addComponent<engine::CanvasScaler>();
        tool = SetCompleteLevelsCheatVC::BuildView(canvas).getComponent<SetCompleteLevelsCheatVC>();
        app.step();
    }
    // What a later start reads.
    game::PackProgressData pack(int p) {
        game::PackProgressDataProvider packs;
        return packs.LoadData(*content->GetPackData(p));
    }
    game::GameProgressData game() {
        game::GameProgressDataProvider games;
        return games.LoadData(*content);
    }
    bool allWordsOpen(int p, int l) {
        game::LevelProgressDataProvider levels;
        auto record = levels.LoadData(*content->GetLevelData(p, l));
        for (auto& w : record->WordDataList())
            if (!w->AllLettersIsOn()) return false;
        // A record without words counts as not open; otherwise an empty list would pass for a
        // finished level.
        return !record->WordDataList().empty();
    }
    // Takes numbers from 1, while the pickers take indices from 0: apply(1, 10) selects entries 0
    // and 9. The pack goes first, because choosing one sets the level picker back to its first
    // entry.
    void apply(int packNumber, int levelNumber) {
        tool->SelectPack(packNumber - 1);
        tool->SelectLevel(levelNumber - 1);
        app.tap(tool->applyButton->node());
    }

    // Declared ahead of app, so it is built before the app and destroyed after it.
    consent_fixtures::ResetGuard guard;
    testing_support::TestApp app;
    std::shared_ptr<const game::GameData> content;
    SetCompleteLevelsCheatVC* tool = nullptr;
};

TEST_F(LevelCompletionTool, ThePickersListThePacksAndTheLevelsOfTheChosenPack) {
    EXPECT_EQ(tool->packsDropdown.options.size(), content->PackDatasDict().size());
    EXPECT_EQ(tool->packsDropdown.options.front(), "1");
    // Index 1 is the second entry, pack 2, hence the level count of pack 2 below.
    tool->SelectPack(1);
    EXPECT_EQ(tool->levelsDropdown.options.size(), static_cast<std::size_t>(content->GetLevelsCount(2)));
    EXPECT_EQ(tool->levelsDropdown.value, 0) << "a new pack starts at its first level";
    // An index past the end falls back to the last entry: with three packs the value becomes 2,
    // and 2 + 1 equals the pack count.
    tool->SelectPack(1000);
    EXPECT_EQ(tool->packsDropdown.value + 1, static_cast<int>(content->PackDatasDict().size())) << "clamped";
}

TEST_F(LevelCompletionTool, UpToALevelInsideAPackCompletesThoseAndOpensTheNext) {
    apply(1, 10);
    game::PackProgressData first = pack(1);
    for (int l = 1; l <= 10; ++l) EXPECT_EQ(first.GetLevelState(l), LevelState::Completed) << l;
    EXPECT_TRUE(allWordsOpen(1, 10));
    EXPECT_EQ(first.GetLevelState(11), LevelState::Opened);
    EXPECT_EQ(first.GetLevelState(12), LevelState::Closed);
    // Level 11 is open to play but not solved: its state changes, its words do not.
    EXPECT_FALSE(allWordsOpen(1, 11));
    EXPECT_EQ(game().GetPackState(1), PackState::Opened);
}

TEST_F(LevelCompletionTool, UpToTheLastLevelOfPackTwoCompletesBothPacksAndOpensPackThree) {
    apply(2, SetCompleteLevelsCheatVC::kLevelsPerPack);
    for (int p : {1, 2}) {
        game::PackProgressData record = pack(p);
        EXPECT_TRUE(record.AllLevelIsCompleted()) << p;
        EXPECT_TRUE(allWordsOpen(p, 1)) << p;
        EXPECT_TRUE(allWordsOpen(p, SetCompleteLevelsCheatVC::kLevelsPerPack)) << p;
        EXPECT_EQ(game().GetPackState(p), PackState::Completed) << p;
    }
    EXPECT_EQ(game().GetPackState(3), PackState::Opened);
    // The pack that follows gets only its first level opened, as a player who had just reached it
    // would find.
    EXPECT_EQ(pack(3).GetLevelState(1), LevelState::Opened);
    EXPECT_EQ(pack(3).GetLevelState(2), LevelState::Closed);
}

} // namespace
