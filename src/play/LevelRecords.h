#pragma once
#include "core/SceneParameters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GameData;
class GameProgressData;
class LevelData;
class LevelProgressData;
class PackData;
class PackProgressData;
class PlayerData;
class PlayerDataProvider;
class WordData;

// What the game scene plays and saves: the level's content, the player record and the progress
// records of game, pack and level, loaded when the level starts and written back at their
// moments (the level record when the scene is left or the application paused; the others
// when they change). Everything is null until Load succeeds.
class LevelRecords {
public:
    LevelRecords();
    ~LevelRecords();
    LevelRecords(const LevelRecords&) = delete;
    LevelRecords& operator=(const LevelRecords&) = delete;

    // Loads the content of the current language and the records of the level `parameters`
    // names (with `useLastPlayed`, the game record's last played level instead), repairs the
    // level record against changed content and fills an empty one with every letter closed.
    // A level that does not exist plays level 1 of pack 1; the numbers of the level actually
    // played are written back into `parameters`. False (logged) when there is nothing to play.
    // The daily puzzle (`parameters.dailyLevel` set): the level, the player record and the
    // day's board (DailyPuzzleData::LoadLevel, saved by SaveLevelProgress); no game, pack or
    // level record of the packs is loaded, so nothing the scene does can change pack progress.
    bool Load(GameSceneParameters& parameters, bool useLastPlayed);
    bool IsDaily() const { return daily_; }
    // The daily puzzle is solved: its board is removed and no longer saved.
    void ForgetDailyBoard();

    // Each does nothing for the daily puzzle (its records are not loaded), but the player's.
    void SaveLevelProgress();
    void SavePackProgress();
    void SaveGameProgress();
    void SavePlayerData();

    PlayerDataProvider* playerDataProvider = nullptr;  // the game data manager's; lives for the run
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<const GameData> gameData;
    std::shared_ptr<const PackData> packData;
    std::shared_ptr<const LevelData> levelData;
    // Copies: the manager's providers replace their own records whenever another pack is read
    // (the next level's state, the pack completion check), and saving writes these back.
    std::unique_ptr<GameProgressData> gameProgressData;
    std::unique_ptr<PackProgressData> packProgressData;
    std::shared_ptr<LevelProgressData> levelProgressData;
    // The level record's own word list: every letter the board opens changes the record.
    std::vector<std::shared_ptr<WordData>> wordDataList;

private:
    bool LoadDaily(GameSceneParameters& parameters);
    bool daily_ = false;
    bool dailyBoardDone_ = false;
    std::string dailyLanguageId_;
    std::int64_t dailyDayNumber_ = 0;
};

} // namespace game
