#pragma once
#include "progress/PlayerData.h"

#include <memory>
#include <string>

namespace game {

// Creates the player record at start (from the file, the older edition's data or defaults),
// holds it for the whole run and writes it to "<persistent>/PlayerData/player.json".
class PlayerDataProvider {
public:
    static constexpr const char* kFolderName = "/PlayerData/";
    static constexpr const char* kFileName = "player.json";

    PlayerData& GetPlayerData() { return *playerData_; }
    // Valid for the whole run; replaced whole only by ChangeData.
    std::shared_ptr<PlayerData> SharedPlayerData() const { return playerData_; }

    void LoadData(bool oldRuDataExist, std::int32_t startingHints,
                  const PlayerData::LegacySettingReader& legacySetting = {});
    // Steps of the start: the file if there is one, else legacy data, else defaults; saved at once.
    // A file that is empty, not Base64 or not a JSON object falls back to the defaults with one
    // error line.
    void SetupPlayerData(bool oldRuDataExist, const PlayerData::LegacySettingReader& legacySetting = {});
    bool SaveData();
    void ChangeData(const PlayerData& newPlayerData);
    // Deletes every stored preference and flushes; the player file stays.
    void DeleteAllPlayerDataAndPreferences();
    bool playerDataNotExist() const;

    static std::string FilePath();

private:
    std::shared_ptr<PlayerData> playerData_ = std::make_shared<PlayerData>();
    std::int32_t startingHints_ = 10;
};

} // namespace game
