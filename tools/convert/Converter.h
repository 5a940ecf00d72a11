#pragma once
#include "content/LevelData.h"
#include "core/SystemLanguage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DatabaseController;

// Turns the level database of one language into level files, one per level, writing a file
// only when the level is new or differs from the file on disk, and checks every level on the
// way. Every finding is logged as an error and collected into the Errors.txt report.
//
// Authoring tool only; it never runs in the game. `databaseController` must outlive the
// converter (the tool creates both on one node).
class Converter {
public:
    static constexpr const char* c_commonPackFolderName = "pack_";
    static constexpr const char* c_commonPieceOfLevelFileName = "_level_";
    static constexpr const char* c_jsonFormat = ".json";
    static constexpr const char* c_wordsTable = "Words";
    static constexpr const char* c_idField = "id";
    static constexpr const char* c_levelIDField = "levelID";
    static constexpr const char* c_wordField = "word";
    static constexpr const char* c_descriptionField = "description";
    static constexpr const char* c_levelsTable = "Levels";
    static constexpr const char* c_lettersSetField = "lettersSet";
    static constexpr const char* c_packNumberField = "packNumber";
    static constexpr const char* c_levelNumberField = "levelNumber";
    static constexpr const char* kErrorsFileName = "Errors.txt";
    static constexpr const char* c_dailyLevelsTable = "DailyLevels";
    static constexpr const char* c_dailyWordsTable = "DailyWords";
    static constexpr const char* c_dailyPieceOfLevelFileName = "_daily_";

    // The pack levels (tables Levels and Words, files <lang>/pack_<P>/<lang>_level_<P>_<L>.json)
    // or the daily puzzle's pool (tables DailyLevels and DailyWords, files
    // <lang>/daily/<lang>_daily_<L>.json); the checks are the same.
    enum class Source { Packs, Daily };
    Source source = Source::Packs;

    // Set by the tool before Start().
    DatabaseController* databaseController = nullptr;
    SystemLanguage language = SystemLanguage::Russian;
    std::string projectDataFolder;          // the folder the content path is relative to
    std::string pathToDBFile, dbFileName;   // folder (with its trailing separator, or empty) and file name
    std::string pathToSaveInAssetsFolder;   // content folder, relative to projectDataFolder
    LevelData testErrorsLevelData;
    std::optional<LevelData> testErrorsOldLevelData;
    bool testErrors = false;
    // Where Errors.txt goes; empty: the content folder, as the tool has always done.
    std::string errorsFilePath;

    // Computes the paths and runs the dry run when `testErrors` is set.
    void Start();

    bool ButtonInitDB() { return InitDatabase(); }
    // Convert(), then the error report. False when a file could not be written.
    bool ButtonConvert();
    bool ButtonCreateTestJSONFile() { return CreateTestJSONFile(); }

    bool InitDatabase();
    // False when a level file could not be written (the operation stops there).
    bool Convert();
    bool CreateTestJSONFile();
    bool CreateOrReplaceJSONFile(const std::string& path, const std::string& fileName, const std::string& jsonString);
    std::optional<LevelData> LoadOldLevelData(const std::string& path, const std::string& fileName);
    bool CreateErrorsTextFile();
    void DebugLogErrorAndAddToFullerrorText(const std::string& error);

    void CheckLevelDataGenerationIsCorrect(const LevelData& level);
    void CheckLetterSetIsCorrect(const LevelData& level);
    void CheckAllWordsHaveDescriptions(const LevelData& level);

    const std::string& CommonPathForSaveLevels() const { return commonPathForSaveLevels; }
    const std::string& TotalPathForDB() const { return totalPathForDB; }
    const std::string& LanguageId() const { return languageId; }
    const std::string& ErrorText() const { return errorText; }
    // Levels whose file was written by the last Convert() (new or changed).
    int WrittenLevelsCount() const { return writtenLevels; }
    int ConvertedLevelsCount() const { return convertedLevels; }

    // The first line of a file, without its line break; nothing when it cannot be read.
    static std::optional<std::string> TryGetJSONLevelStringFromFile(const std::string& filePath);

private:
    bool DatabaseIsOpen() const;

    std::string commonPathForSaveLevels;
    std::string totalPathForDB;
    std::string languageId;
    std::string errorText;
    int writtenLevels = 0;
    int convertedLevels = 0;
};

} // namespace game
