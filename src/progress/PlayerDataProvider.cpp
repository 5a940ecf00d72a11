/*
 * Holds the player record in memory and in one file. LoadData fills the record from the file, from
 * the older edition's settings or from defaults, and normally writes the result back at once.
 * ChangeData replaces the contents and saves them.
 */
#include "progress/PlayerDataProvider.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace game {

std::string PlayerDataProvider::FilePath() {
    // No separator is added here, so the parts must bring their own.
    return engine::Files::persistentDataDir() + kFolderName + kFileName;
}

void PlayerDataProvider::LoadData(bool oldRuDataExist, std::int32_t startingHints,
                                  const PlayerData::LegacySettingReader& legacySetting) {
    // Kept before the setup runs, because its default branches read the member.
    startingHints_ = startingHints;
    SetupPlayerData(oldRuDataExist, legacySetting);
}

void PlayerDataProvider::SetupPlayerData(bool oldRuDataExist, const PlayerData::LegacySettingReader& legacySetting) {
    // The shared object stays the same: holders of the record keep seeing the current one.
    *playerData_ = PlayerData();
    std::string text;
    const engine::ReadStatus read = engine::Files::readText(FilePath(), text);
    if (read == engine::ReadStatus::Unreadable) {
        // Logged by Files; the file stays as it is and saves leave it alone until it reads.
        playerData_->FillDefaultData(startingHints_);
        // Returning here skips the SaveData below, which would write the defaults over the file.
        return;
    }
    if (read == engine::ReadStatus::Ok) {
        std::unique_ptr<PlayerData> loaded = PlayerData::DecodeData(text);
        if (loaded) {
            *playerData_ = *loaded;
        } else {
            // Has to come before the SaveData below, which writes to this same path and would
            // replace the damaged contents.
            std::string aside = engine::Files::moveAside(FilePath());
            engine::Log::error("PlayerDataProvider: " + FilePath() + " is empty or damaged; starting from the default player data" +
                               (aside.empty() ? std::string() : ", the damaged file kept as " + aside));
            playerData_->FillDefaultData(startingHints_);
        }
    } else if (oldRuDataExist) {
        // Reached only without a player file, so a repeated import does not replace a record
        // already saved.
        playerData_->FillDataFromOldData(legacySetting);
    } else {
        playerData_->FillDefaultData(startingHints_);
    }
    SaveData();
}

bool PlayerDataProvider::SaveData() {
    engine::Log::message("SavePlayerData");
    return engine::Files::writeTextQueued(FilePath(), playerData_->EncodeData());
}

void PlayerDataProvider::ChangeData(const PlayerData& newPlayerData) {
    *playerData_ = newPlayerData;
    SaveData();
}

// Clears the whole preference store, including OldDataReader's attempt count. The player file and
// the record in memory are not touched here.
void PlayerDataProvider::DeleteAllPlayerDataAndPreferences() {
    engine::Prefs::deleteAll();
    engine::Prefs::save();
}

bool PlayerDataProvider::playerDataNotExist() const { return !engine::Files::exists(FilePath()); }

} // namespace game
