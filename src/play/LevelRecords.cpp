/*
 * Gathers the content and progress records one level is played with, and writes them back on
 * request. Load takes one of two paths: a pack level brings the game, pack and level records from
 * the data manager's providers, the daily puzzle only a board stored by language and day. Both end
 * with a level record matched to the content and the word list taken from it. The daily flag set
 * while loading then steers the save methods, which skip records that are not loaded.
 */
#include "play/LevelRecords.h"

#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "core/SystemLanguage.h"
#include "engine/core/Log.h"
#include "progress/DailyPuzzleData.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"

#include <string>

namespace game {

using engine::Log;

// Defined here, where the record types are complete: the header only declares them, and the
// unique_ptr members could not destroy them there.
LevelRecords::LevelRecords() = default;
LevelRecords::~LevelRecords() = default;

bool LevelRecords::Load(GameSceneParameters& parameters, bool useLastPlayed) {
    GameDataManager* manager = GameDataManager::Instance();
    if (!manager) {
        Log::error("GameSC: no game data manager");
        return false;
    }
    playerDataProvider = &manager->PlayerDataProvider();
    playerData = playerDataProvider->SharedPlayerData();
    gameData = manager->GameData();
    if (!gameData || gameData->PacksCount() == 0) {
        Log::error("GameSC: the content of the current language has no levels");
        return false;
    }
    daily_ = parameters.dailyLevel != nullptr;
    // Branches off before the game record is read but after the check for at least one pack, which
    // LoadDaily needs for its division.
    if (daily_) return LoadDaily(parameters);
    gameProgressData = std::make_unique<GameProgressData>(manager->GameProgressDataProvider().LoadData(*gameData));
    if (useLastPlayed) {
        parameters.packNumber = gameProgressData->LastPlayedPackNumber();
        parameters.levelNumber = gameProgressData->LastPlayedLevelNumber();
    }
    levelData = gameData->GetLevelData(parameters.packNumber, parameters.levelNumber);
    if (!levelData) {
        Log::error("GameSC: no level " + std::to_string(parameters.levelNumber) + " in pack " +
                   std::to_string(parameters.packNumber) + "; playing level 1 of pack 1");
        parameters.packNumber = 1;
        parameters.levelNumber = 1;
        // The configuration came with the level asked for, so it is dropped when another is
        // played.
        parameters.levelConfigData.reset();
        levelData = gameData->GetLevelData(1, 1);
        if (!levelData) {
            Log::error("GameSC: the content has no level 1 of pack 1");
            return false;
        }
    }
    // Wrapping numbers (a level above the pack's count) lead to the level actually played.
    parameters.packNumber = levelData->PackNumber();
    parameters.levelNumber = levelData->LevelNumber();
    packData = gameData->GetPackData(parameters.packNumber);
    packProgressData = std::make_unique<PackProgressData>(manager->PackProgressDataProvider().LoadData(*packData));
    levelProgressData = manager->LevelProgressDataProvider().LoadData(*levelData);
    if (!levelProgressData) return false;

    // Correction precedes the empty test, so a record it leaves without words is filled again.
    ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(*levelProgressData, *levelData);
    if (levelProgressData->WordDataList().empty()) levelProgressData->FillDataFromLevelDataWithLetterStates(*levelData, false);
    // Copies the list of pointers, not the words; taken any earlier, it could miss what the two
    // steps above change in the list.
    wordDataList = levelProgressData->WordDataList();
    return true;
}

bool LevelRecords::LoadDaily(GameSceneParameters& parameters) {
    levelData = parameters.dailyLevel;
    // The pool's places take the packs' backgrounds in turn.
    parameters.packNumber = (levelData->LevelNumber() - 1) % gameData->PacksCount() + 1;
    // The level number is not wrapped like the pack: with 3 packs, place 7 gets pack (7 - 1) % 3 +
    // 1 = 1 but keeps level number 7.
    parameters.levelNumber = levelData->LevelNumber();
    // With these records null, the pack and game save methods do nothing during a daily puzzle.
    gameProgressData.reset();
    packData.reset();
    packProgressData.reset();
    // The daily puzzle has a board record of its own, beside the packs' and never one of them.
    dailyLanguageId_ = LanguageIdStringForType(levelData->Language());
    dailyDayNumber_ = parameters.dailyDayNumber;
    levelProgressData.reset();
    if (auto text = DailyPuzzleData::LoadLevel(dailyLanguageId_, dailyDayNumber_, levelData->Id())) {
        try {
            levelProgressData = LevelProgressData::DecodeData(*text);
        } catch (const std::exception& e) {
            // A failed decode leaves the record null, so the branch below starts a new one instead
            // of failing the load.
            Log::error(std::string("GameSC: the daily puzzle's board does not read (") + e.what() + "); starting it afresh");
        }
    }
    if (levelProgressData) {
        ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(*levelProgressData, *levelData);
    } else {
        levelProgressData = std::make_shared<LevelProgressData>();
    }
    if (levelProgressData->WordDataList().empty()) levelProgressData->FillDataFromLevelDataWithLetterStates(*levelData, false);
    wordDataList = levelProgressData->WordDataList();
    return true;
}

void LevelRecords::ForgetDailyBoard() {
    if (daily_) DailyPuzzleData::RemoveLevel(dailyLanguageId_);
    // Needed although the stored board is already removed: the next SaveLevelProgress would
    // otherwise write the solved board back.
    dailyBoardDone_ = daily_;
}


void LevelRecords::SaveLevelProgress() {
    Log::message("SaveLevelProgress");
    if (daily_) {
        // A solved puzzle leaves no board behind: a replay that day starts afresh.
        if (!dailyBoardDone_ && levelData && levelProgressData &&
            !DailyPuzzleData::SaveLevel(dailyLanguageId_, dailyDayNumber_, levelData->Id(), levelProgressData->EncodeData()))
            Log::error("GameSC: the daily puzzle's board was not saved");
        return;
    }
    if (GameDataManager* m = GameDataManager::Instance(); m && levelProgressData)
        m->LevelProgressDataProvider().ChangeData(levelProgressData);
}

void LevelRecords::SavePackProgress() {
    Log::message("SavePackProgress");
    if (GameDataManager* m = GameDataManager::Instance(); m && packProgressData)
        m->PackProgressDataProvider().ChangeData(*packProgressData);
}

void LevelRecords::SaveGameProgress() {
    Log::message("SaveGameProgress");
    if (GameDataManager* m = GameDataManager::Instance(); m && gameProgressData)
        m->GameProgressDataProvider().ChangeData(*gameProgressData);
}

void LevelRecords::SavePlayerData() {
    if (playerDataProvider) playerDataProvider->SaveData();
}

} // namespace game
