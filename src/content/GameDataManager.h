#pragma once
#include "content/GameConfigData.h"
#include "content/PlayerConfig.h"
#include "core/SingletonComponent.h"
#include "core/SystemLanguage.h"
#include "monetization/StoreProductDatabasesDictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace game {

class GameData;
class LevelData;
class PlayerData;
class PlayerDataProvider;
class GameProgressDataProvider;
class PackProgressDataProvider;
class LevelProgressDataProvider;
class DebugConfig;
class StoreProductsProvider;

// Holds the level content of the current language and the per-language pack configuration,
// and answers questions about packs and levels. Lives for the whole run; Initialize() runs at
// startup and again after every language switch, replacing the content.
//
// This is the content side. The progress side (player record, progress providers, legacy
// import, store catalogue, progress reset) plugs into the marked steps of the sequence.
class GameDataManager : public SingletonComponent<GameDataManager> {
public:
    GameDataManager();
    ~GameDataManager() override;
    static constexpr const char* kContentFolderName = "content";
    static constexpr const char* kConfigFolderName = "config";

    // Where the current language comes from. The localization manager installs its own at
    // startup; until then (and in tests without one) the content language is English.
    using LanguageSource = std::function<SystemLanguage()>;
    static void SetCurrentLanguageSource(LanguageSource source);

    // The manager's object, as the startup sequence's manager templates build it.
    static engine::Node& CreateObject(engine::Node& parent);

    // Configuration, as the scene would set it. Loaded from the packaged "config" folder by the
    // first Initialize() unless a builder or a test set it first through SetConfiguration().
    void SetConfiguration(game::GameConfigDataDictionary dictionary, game::PlayerConfig config);
    void LoadConfiguration(const std::string& configFolder);
    // The store catalogue of each language ("store_<id>.json" of the configuration folder unless
    // set here first, like the configuration above).
    void SetStoreCatalogues(StoreProductDatabasesDictionary dictionary);
    bool resetProgress = false;  // test switch: delete stored progress when initialising
    bool removeOldData = false;  // test switch: delete legacy data after importing it on the development host
    bool fillTestDB = false;     // test switch passed to the legacy import

    engine::Routine Initialize() override;
    bool IsInitialized() override { return dataPreparingFinished; }
    engine::Routine WaitForInitialized() override { return WaitForInitializedLogged(); }

    // The current content; never null once initialised (a language without levels has no packs).
    // The pointer stays valid for its holder after a language switch replaced the content.
    std::shared_ptr<const game::GameData> GameData() const { return currentLocaleGameData; }
    SystemLanguage CurrentLanguage() const { return currentLanguage; }
    std::shared_ptr<const LevelData> GetLevelData(std::int32_t packNumber, std::int32_t levelNumber) const;

    // From the pack configuration of the current language. A language without configuration is
    // reported once per Initialize() and answers with an empty configuration.
    const PackConfigData& GetPackConfigData(std::int32_t packNumber) const;
    std::int32_t GetPacksCount() const;
    bool ExistPack(std::int32_t packId) const;
    const game::GameConfigDataDictionary& GameConfigDataDictionary() const { return gameConfigDataDictionary; }
    // The store catalogue of the current language (English's when it has none, else empty).
    const StoreProductsDatabaseConfig& GetCurrentStoreProductsDatabaseConfig() const;
    // Holds the loaded catalogue; loaded at the end of every Initialize().
    game::StoreProductsProvider& StoreProductsProvider() { return *storeProductsProvider; }

    // Progress side: the player record (shared by every language) and the providers of the
    // current language's progress records. Created with the manager, live for the whole run.
    game::PlayerDataProvider& PlayerDataProvider() { return *playerDataProvider; }
    game::PlayerData& PlayerData();
    void ChangePlayerData(const game::PlayerData& newPlayerData);
    game::GameProgressDataProvider& GameProgressDataProvider() { return *gameProgressDataProvider; }
    game::PackProgressDataProvider& PackProgressDataProvider() { return *packProgressDataProvider; }
    game::LevelProgressDataProvider& LevelProgressDataProvider() { return *levelProgressDataProvider; }
    // Deletes <persistent>/GameData with every progress record in it; the player file stays.
    static void ResetProgress();
    // Lays the older edition's completed levels (stars above 1) over the packs of `gameData`,
    // in pack and level order, and writes the game, pack and level records. True when done
    // (also when nothing was completed: nothing is written); throws when a record was not
    // written.
    static bool CopyProgressDatasFromOldData(const game::GameData& gameData);
    const game::PlayerConfig& PlayerConfig() const { return playerConfig; }

    // The content of a language from the packaged data folder: "content/<language id>", read
    // from its level archive when the build made one, else from its level files. A level text
    // that is not a JSON object, lacks "language", holds a bad value or has no pack or level
    // number is reported (one error line naming the file) and left out; the rest loads.
    static std::shared_ptr<const game::GameData> GenerateGameDataForLanguageId(SystemLanguage language);
    static std::shared_ptr<const game::GameData> GenerateGameDataFromFolder(SystemLanguage language,
                                                                            const std::string& languageFolder);

protected:
    void PrepareData();
    // The tail of the legacy import: the old progress copied (when the old file was read), the
    // player record set up, the old file removed, the import marked finished.
    void OldDataDidLoaded(bool success);
    void DebugConfigActionsForSimplifyTesting();

private:
    const game::GameConfigData& CurrentGameConfig() const;
    const game::DebugConfig& CurrentDebugConfig();

    std::unique_ptr<game::PlayerDataProvider> playerDataProvider;
    std::unique_ptr<game::GameProgressDataProvider> gameProgressDataProvider;
    std::unique_ptr<game::PackProgressDataProvider> packProgressDataProvider;
    std::unique_ptr<game::LevelProgressDataProvider> levelProgressDataProvider;
    std::unique_ptr<game::StoreProductsProvider> storeProductsProvider;
    std::unique_ptr<game::DebugConfig> loadedDebugConfig;

    game::GameConfigDataDictionary gameConfigDataDictionary;
    StoreProductDatabasesDictionary storeProductDatabaseConfigsDictionary;
    bool storeCataloguesSet = false;
    game::PlayerConfig playerConfig;
    bool configurationSet = false;
    std::shared_ptr<const game::GameData> currentLocaleGameData;
    SystemLanguage currentLanguage = SystemLanguage::English;
    bool dataPreparingFinished = false;
};

} // namespace game
