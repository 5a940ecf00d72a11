/*
 * Decides when a level is finished, pays out its hints, opens the following level or pack and
 * works out where play continues. It reads and changes the record copies held by LevelRecords,
 * which then writes them back through the data manager. CompleteIfFinished records the finished
 * level, OpenNextLevel unlocks the one after it, and the const queries look ahead without saving
 * anything. The two public flags keep what happened here for the scene to read.
 */
#include "play/LevelCompletion.h"

#include "board/GameController.h"
#include "content/AppConfigData.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "engine/core/Log.h"
#include "play/AchievementsChecker.h"
#include "play/LevelRecords.h"
#include "progress/PlayerData.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "services/AnalyticsHelper.h"
#include "services/AppConfigHelper.h"
#include "settings/SettingsManager.h"

#include <cstdlib>

namespace game {

using engine::Log;

LevelCompletion::LevelCompletion(LevelRecords& records, const GameSceneParameters& parameters)
    : records_(records), parameters_(parameters) {}

std::int32_t LevelCompletion::GetHintsCountForOpenNextLevel() { return AppConfigHelper::GetHintsCountForOpenNextLevel(); }

bool LevelCompletion::conditionForTryOpenNextLevelIsTrue(const GameController& board) {
    // The sign of the configured threshold is ignored: with 3 or -3 the condition holds at three
    // unguessed words and fails at four.
    return std::abs(AppConfigHelper::GetLeftToFindWordsCountForOpenNextLevel()) >= board.GetNotGuessedWordsCount();
}

bool LevelCompletion::NextBtnOnAtStart() const {
    const std::int32_t pack = parameters_.packNumber, level = parameters_.levelNumber;
    // Within a pack the scene's own copy of the pack record answers. Past the last level the
    // stored state of the next level is asked, and with no next pack the button is on.
    if (records_.packData && records_.packData->LevelExist(level + 1))
        return records_.packProgressData->IsOpenedLevel(level + 1);
    if (records_.gameData->PackExist(pack + 1)) return records_.gameData->GetNextLevelState(pack, level) != LevelState::Closed;
    return true;
}

void LevelCompletion::CompleteIfFinished(const GameController& board, AchievementsChecker* achievements) {
    const std::int32_t pack = parameters_.packNumber, level = parameters_.levelNumber;
    // An already Completed level returns here, so its hints are not paid twice. The pack record is
    // used unchecked, so this needs a level of the packs, not the daily puzzle.
    if (records_.packProgressData->IsCompletedLevel(level) || board.GetGuessedWordsPercent() < 100) return;
    if (records_.packProgressData->TryChangeStateToComplete(level)) {
        records_.playerData->ModifyHints(GetHintsCountForOpenNextLevel());
        // The pack record is stored before the pack check below, which is given the provider and
        // not this copy and could otherwise miss that this level is Completed.
        records_.SavePackProgress();
        GameDataManager* manager = GameDataManager::Instance();
        SettingsManager* settings = SettingsManager::Instance();
        const std::int32_t debugPack = settings ? settings->DebugConfig().PackIsCompleted() : 0;
        if (manager && records_.gameProgressData->TryChangeStateToComplete(pack, manager->PackProgressDataProvider(),
                                                                           *records_.gameData, debugPack)) {
            const std::int32_t reward = settings ? settings->AppConfigData().GameConfig().GetPackConfigData(pack).RewardCount() : 0;
            // Comes on top of the level's hints: with 2 for the level and 5 for the pack the
            // wallet gains 7, and the one player save below covers both.
            records_.playerData->ModifyHints(reward);
            packCompleted = true;
            records_.SaveGameProgress();
        }
        records_.SavePlayerData();
        if (achievements) achievements->CountFirstLevelCompletion();
    }
    if (achievements) {
        achievements->CheckForLevelCompleteAchievements(*records_.playerData);
        achievements->CheckForHintsAchievements(*records_.levelProgressData);
        achievements->CheckForWordAchievement(true);
    }
}

bool LevelCompletion::NextLevelClosed() const {
    return records_.gameData->GetNextLevelState(parameters_.packNumber, parameters_.levelNumber) == LevelState::Closed;
}

void LevelCompletion::OpenNextLevel() {
    Log::message("OpenNextLevel");
    if (!records_.gameData || !records_.packProgressData || !records_.gameProgressData) return;
    const std::int32_t pack = parameters_.packNumber, level = parameters_.levelNumber;
    // Taken before anything is opened; once set it stays for the scene.
    if (NextLevelClosed()) passToNextLevelThroughTheMap = true;
    if (!records_.packData->LevelExist(level + 1)) {
        if (!records_.gameData->PackExist(pack + 1)) {
            Log::message("This level is last in game");
        } else if (records_.gameProgressData->TryChangeStateToOpen(pack + 1)) {
            if (GameDataManager* m = GameDataManager::Instance()) {
                // The next pack's record is not among the scene's copies, so it is loaded, changed
                // and handed back here. When the pack's own state does not change to open, its
                // level 1 is left alone.
                PackProgressData next = m->PackProgressDataProvider().LoadData(*records_.gameData->GetPackData(pack + 1));
                next.TryChangeStateToOpen(1);
                m->PackProgressDataProvider().ChangeData(next);
            }
        }
        records_.SaveGameProgress();
        return;
    }
    if (records_.packProgressData->TryChangeStateToOpen(level + 1)) records_.SavePackProgress();
}

std::optional<GameSceneParameters> LevelCompletion::NextLevelParameters() const {
    if (!records_.gameData || !records_.levelData) return std::nullopt;
    auto next = records_.gameData->GetNextLevelData(*records_.levelData);
    if (!next) return std::nullopt;
    GameSceneParameters parameters;
    // The numbers come from the level found, so crossing into a new pack brings that pack's number
    // and level configuration.
    parameters.packNumber = next->PackNumber();
    parameters.levelNumber = next->LevelNumber();
    if (GameDataManager* m = GameDataManager::Instance())
        parameters.levelConfigData = std::make_shared<const LevelConfigData>(m->GetPackConfigData(next->PackNumber()).LevelConfig());
    return parameters;
}

void LevelCompletion::TryLogPackPassForNextLevel() const {
    if (!records_.gameData || !records_.levelData) return;
    auto next = records_.gameData->GetNextLevelData(*records_.levelData);
    // From the last level of pack 2 the next lies in pack 3, so pack 2 is logged; a next level
    // still in pack 2 logs nothing.
    if (next && next->PackNumber() > 1 && next->PackNumber() > parameters_.packNumber) AnalyticsHelper::TryLogPackPass(parameters_.packNumber);
}

LevelCompletion::PackCompleteView LevelCompletion::GetPackCompleteView() const {
    PackCompleteView view;
    SettingsManager* settings = SettingsManager::Instance();
    if (!settings || !records_.gameData) return view;
    const std::int32_t pack = parameters_.packNumber;
    // With five packs, pack 4 is followed by pack 5, and pack 5 wraps to pack 1.
    const std::int32_t nextPack = records_.gameData->PackExist(pack + 1) ? pack + 1 : 1;
    const GameConfigData& config = settings->AppConfigData().GameConfig();
    view.darkSmallIcon = config.GetPackConfigData(pack).DarkSmallIconImgAddress();
    view.lightSmallIcon = config.GetPackConfigData(nextPack).LightSmallIconImgAddress();
    view.packReward = config.GetPackConfigData(pack).RewardCount();
    return view;
}

} // namespace game
