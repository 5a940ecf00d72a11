/*
 * Turns database rows into level files: each row becomes a LevelData, passes through the checks,
 * and has its JSON written when the file on disk is absent, unreadable or different. Start() has
 * to run first, because the paths and the language id used by the other steps are computed there,
 * and InitDatabase() has to succeed before Convert() has rows to read. The checks only report; a
 * level is held back when it is unplayable or repeats a number. Findings gather in one error text
 * that lives as long as the converter and is written out by CreateErrorsTextFile().
 */
#include "Converter.h"

#include "content/LetterData.h"
#include "content/LevelFilesArchive.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"
#include "worddb/SqliteConnectionOperationsExtension.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace game {
namespace {

using Ops = SqliteConnectionOperationsExtension;

// One Latin letter or digit: the pattern "^[a-zA-Z0-9]*$" applied to one character.
bool isLatinOrDigit(const std::string& character) {
    // The `*` in the pattern also matches nothing, so an empty string passes.
    if (character.empty()) return true;
    // The test goes byte by byte. In UTF-8 a Cyrillic letter is two bytes, both 0x80 or above, so
    // it fails on the first one.
    return std::all_of(character.begin(), character.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string idText(const LevelData& level) { return std::to_string(level.Id()); }

// The words table has to be chosen from the same source as this one, since its levelID column is
// matched against the ids read here.
const char* levelsTable(Converter::Source s) {
    return s == Converter::Source::Daily ? Converter::c_dailyLevelsTable : Converter::c_levelsTable;
}
const char* wordsTable(Converter::Source s) {
    return s == Converter::Source::Daily ? Converter::c_dailyWordsTable : Converter::c_wordsTable;
}

} // namespace

void Converter::Start() {
    engine::Log::message(projectDataFolder);
    languageId = LanguageIdStringForType(language);
    commonPathForSaveLevels = projectDataFolder.empty() ? pathToSaveInAssetsFolder
                                                        : engine::Files::join(projectDataFolder, pathToSaveInAssetsFolder);
    // Plain concatenation, so the folder must bring its own separator: "db/" and "levels.db" give
    // "db/levels.db", while "db" would give "dblevels.db".
    totalPathForDB = pathToDBFile + dbFileName;
    engine::Log::message(commonPathForSaveLevels);
    if (testErrors) {
        // Findings of this check go into the error text, whereas the result of the comparison
        // below goes to the log only.
        CheckLevelDataGenerationIsCorrect(testErrorsLevelData);
        if (!testErrorsOldLevelData) engine::Log::message("Old level data is null");
        else if (testErrorsLevelData.Equals(*testErrorsOldLevelData))
            engine::Log::message("Old level data and new level data is equals");
        else
            engine::Log::message("Old level data and new level data is not equals");
    }
}

bool Converter::InitDatabase() {
    engine::Log::message("_pathForDB " + totalPathForDB);
    if (!databaseController) {
        engine::Log::error("Converter: no database controller");
        return false;
    }
    // The callback sets this local by reference, so it has to run before OpenFromCustomLocation
    // returns; without a successful callback the result stays false.
    bool opened = false;
    databaseController->OpenFromCustomLocation(totalPathForDB, [&](bool success) { opened = success; });
    return opened;
}

bool Converter::DatabaseIsOpen() const {
    // The order matters: each test keeps the next one from going through a null pointer.
    return databaseController && databaseController->IsReady() && databaseController->Connection() &&
           databaseController->Connection()->isOpen();
}

// Both steps run before their results are combined. Joining the calls themselves with && would
// skip the report whenever the conversion stopped early, which is when it is needed.
bool Converter::ButtonConvert() {
    bool converted = Convert();
    bool reported = CreateErrorsTextFile();
    return converted && reported;
}

bool Converter::Convert() {
    engine::Log::message("Convert");
    // Only the counters start again. The error text is kept, so a second run adds its findings to
    // those of the first.
    writtenLevels = convertedLevels = 0;
    SqliteConnection* db = databaseController ? databaseController->Connection() : nullptr;
    std::vector<std::int32_t> ids;
    std::vector<std::string> letterSets;
    const std::string levels = levelsTable(source), wordsOf = wordsTable(source);
    // The two lists are matched by position: ids[3] belongs to letterSets[3]. That holds only
    // while both queries return the rows in the same order.
    Ops::OperationSelect(db, c_idField, levels, ids);
    Ops::OperationSelect(db, c_lettersSetField, levels, letterSets);
    if (ids.size() != letterSets.size()) {
        // Both lists come from one table scan each; different lengths mean the table changed
        // between them, and pairing them up would give levels the wrong letters.
        DebugLogErrorAndAddToFullerrorText("Levels table gave " + std::to_string(ids.size()) + " ids and " +
                                           std::to_string(letterSets.size()) + " letter sets");
        // False is kept for files that cannot be written. Here nothing has been converted, both
        // counters stay at 0, and the report tells why.
        return true;
    }

    // For pack levels this pair makes up the file name, so a second level with the same pair would
    // replace the file of the first.
    std::set<std::pair<std::int32_t, std::int32_t>> numbersSeen;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::int32_t id = ids[i];
        std::string idValue = std::to_string(id);
        auto letters = LetterData::CreateLettersStringListFromString(letterSets[i]);
        std::vector<std::string> words;
        Ops::OperationSelect(db, c_wordField, wordsOf, c_levelIDField, LogicOperation::EQUALS, idValue, words);
        std::vector<std::int32_t> packNumbers, levelNumbers;
        Ops::OperationSelect(db, c_packNumberField, levels, c_idField, LogicOperation::EQUALS, idValue, packNumbers);
        Ops::OperationSelect(db, c_levelNumberField, levels, c_idField, LogicOperation::EQUALS, idValue, levelNumbers);
        // When no row comes back the number is 0, which CheckLevelDataGenerationIsCorrect reports
        // as not set.
        std::int32_t packNumber = packNumbers.empty() ? 0 : packNumbers.front();
        std::int32_t levelNumber = levelNumbers.empty() ? 0 : levelNumbers.front();

        LevelData level(id, language, packNumber, levelNumber, std::move(letters), std::move(words));
        std::string json = level.EncodeData();
        // Numbers only: the path never takes text from the database.
        const std::string languageFolder = engine::Files::join(commonPathForSaveLevels, languageId);
        // With language id "en", pack 3 and level 12, the pack branch gives the folder en/pack_3
        // and the file en_level_3_12.json; daily level 7 gives en_daily_7.json.
        std::string folder, fileName;
        if (source == Source::Daily) {
            folder = engine::Files::join(languageFolder, LevelFilesArchive::kDailyFolderName);
            fileName = languageId + c_dailyPieceOfLevelFileName + std::to_string(levelNumber) + c_jsonFormat;
        } else {
            folder = engine::Files::join(languageFolder, c_commonPackFolderName + std::to_string(packNumber));
            fileName = languageId + c_commonPieceOfLevelFileName + std::to_string(packNumber) + "_" +
                       std::to_string(levelNumber) + c_jsonFormat;
        }

        // Runs before the decision to refuse, so a level that is not written still has all its
        // findings in the report.
        CheckLevelDataGenerationIsCorrect(level);
        // The game refuses such a level at load; writing it would only ship a dead file.
        std::optional<std::string> refused = level.UnplayableReason();
        // The pair is recorded only for a level not already refused, so an unplayable row does not
        // use up its number and a later playable row can take it. Between two playable rows the
        // first one read wins.
        if (!refused && !numbersSeen.emplace(packNumber, levelNumber).second)
            refused = "a second level numbered " + std::to_string(levelNumber) + " in pack " + std::to_string(packNumber);
        if (refused) {
            DebugLogErrorAndAddToFullerrorText("Level id = " + idValue + " is not written: " + *refused);
            continue;
        }
        // Counts levels that were accepted, including those whose file turns out to be up to date.
        ++convertedLevels;

        // Nothing comes back both for a missing file and for one that cannot be decoded; either
        // way the level is written.
        auto old = LoadOldLevelData(folder, fileName);
        bool write = !old;
        if (old) {
            engine::Log::message("New level: packNumber " + std::to_string(level.PackNumber()) + " levelNumber " +
                                 std::to_string(level.LevelNumber()) + " id " + idText(level));
            engine::Log::message("Old level: packNumber " + std::to_string(old->PackNumber()) + " levelNumber " +
                                 std::to_string(old->LevelNumber()) + " id " + idText(*old));
            std::string differenceInfo;
            write = !level.Equals(*old, differenceInfo);
            // The description of a change goes through the error channel too, so an intended edit
            // to a level also shows up in the report and in the count of error lines.
            if (!differenceInfo.empty()) DebugLogErrorAndAddToFullerrorText(differenceInfo);
        }
        if (write) {
            // The first failed write ends the run. Files written before it stay, and the level
            // that failed is already in convertedLevels but not in writtenLevels.
            if (!CreateOrReplaceJSONFile(folder, fileName, json)) return false;
            ++writtenLevels;
        }
    }
    return true;
}

// Uses the content folder as given, not the joined path from Start(), so a relative one is
// resolved against the working folder.
bool Converter::CreateTestJSONFile() { return CreateOrReplaceJSONFile(pathToSaveInAssetsFolder, "test", "blabla"); }

bool Converter::CreateOrReplaceJSONFile(const std::string& path, const std::string& fileName,
                                        const std::string& jsonString) {
    // An empty path means the working folder, so there is nothing to create.
    if (!path.empty() && !engine::Files::isDirectory(path) && !engine::Files::createDirectories(path)) {
        engine::Log::error("Converter: cannot create the folder " + path);
        return false;
    }
    engine::Log::message(path);
    engine::Log::message(jsonString);
    std::string file = path.empty() ? fileName : engine::Files::join(path, fileName);
    // TryGetJSONLevelStringFromFile reads back only the first line, so a level's JSON must stay on
    // one line for the next run to compare it in full.
    if (!engine::Files::writeTextAtomic(file, jsonString + "\n")) {
        engine::Log::error("Converter: cannot write " + file);
        return false;
    }
    return true;
}

std::optional<std::string> Converter::TryGetJSONLevelStringFromFile(const std::string& filePath) {
    // Binary mode leaves line endings alone on every platform, which is why the '\r' of a CRLF
    // file is removed by hand below.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    // An empty file can still be opened, so it gives an empty string and not nullopt.
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<LevelData> Converter::LoadOldLevelData(const std::string& path, const std::string& fileName) {
    engine::Log::message("LoadOldLevelData");
    engine::Log::message(path);
    engine::Log::message(fileName);
    std::string file = engine::Files::join(path, fileName);
    if (!engine::Files::exists(file)) return std::nullopt;
    auto text = TryGetJSONLevelStringFromFile(file);
    if (!text) return std::nullopt;
    // Only RecordReadError counts as a damaged file; another exception would leave Convert()
    // altogether.
    try {
        return LevelData::DecodeData(*text);
    } catch (const RecordReadError& e) {
        // A damaged file on disk is replaced by the new level.
        engine::Log::error("Converter: " + file + " cannot be read as a level (" + e.what() + "); it is rewritten");
        return std::nullopt;
    }
}

bool Converter::CreateErrorsTextFile() {
    std::string file = errorsFilePath.empty() ? engine::Files::join(commonPathForSaveLevels, kErrorsFileName)
                                              : errorsFilePath;
    // Replaced in one step: a reader never sees the old report deleted and the new one missing.
    if (!engine::Files::writeTextAtomic(file, errorText)) {
        engine::Log::error("Converter: cannot write " + file);
        return false;
    }
    return true;
}

// Each call makes one log error and one report line, so a finding spelled out over several calls
// counts as several error lines.
void Converter::DebugLogErrorAndAddToFullerrorText(const std::string& error) {
    engine::Log::error(error);
    errorText += error;
    errorText += "\n";
}

void Converter::CheckLevelDataGenerationIsCorrect(const LevelData& level) {
    std::string id = idText(level);
    // Only the first problem in this chain is reported: a level with pack number 0 and no words
    // gets just the pack message.
    if (level.PackNumber() == 0)
        DebugLogErrorAndAddToFullerrorText("Pack number in BD for level id= " + id + " is not setted ");
    else if (level.LevelNumber() == 0)
        DebugLogErrorAndAddToFullerrorText("Level number in BD for level id= " + id + " is not setted ");
    else if (level.Letters().size() != 8)
        DebugLogErrorAndAddToFullerrorText("Letters count in BD for level id = " + id + " is not correct ");
    else if (level.Words().empty())
        DebugLogErrorAndAddToFullerrorText("Words count in BD for level id = " + id + " is not correct ");
    CheckLetterSetIsCorrect(level);
    // CheckAllWordsHaveDescriptions uses the controller without a null test, so this condition
    // must stay in front of it.
    if (DatabaseIsOpen()) CheckAllWordsHaveDescriptions(level);
}

void Converter::CheckLetterSetIsCorrect(const LevelData& level) {
    std::vector<std::string> seen, duplicates, notBuildable, wrongLetters;
    const bool russian = level.Language() == SystemLanguage::Russian;
    for (auto& word : level.Words()) {
        // A word listed three times is added twice, once for each repeat.
        if (std::find(seen.begin(), seen.end(), word) != seen.end()) duplicates.push_back(word);
        seen.push_back(word);

        // Each word starts from a fresh copy of the letters and uses them up. With a single A in
        // the set, "ABA" fails at its second A, while another word can still use that A.
        std::vector<std::string> pool = level.Letters();
        for (auto& character : LetterData::CreateLettersStringListFromString(word)) {
            bool latin = isLatinOrDigit(character);
            // Tested before the lookup, so the letter that ends the loop is included. A Latin "a"
            // in a Russian word looks right but never matches the Cyrillic one, and this list
            // reveals it.
            if (russian ? latin : !latin) wrongLetters.push_back(character);
            auto it = std::find(pool.begin(), pool.end(), character);
            if (it == pool.end()) {
                notBuildable.push_back(word);
                break;
            }
            pool.erase(it);
        }
    }

    std::string id = idText(level);
    if (!duplicates.empty()) {
        DebugLogErrorAndAddToFullerrorText("Words have duplicate for level id = " + id);
        for (auto& w : duplicates) DebugLogErrorAndAddToFullerrorText("word = " + w);
    }
    if (!notBuildable.empty()) {
        DebugLogErrorAndAddToFullerrorText("Letter set or word is not correct for level id = " + id);
        DebugLogErrorAndAddToFullerrorText("Not corrected words:");
        for (auto& w : notBuildable) DebugLogErrorAndAddToFullerrorText("word = " + w);
        // Wrong letters are printed only as an explanation for words that could not be built.
        if (!wrongLetters.empty()) {
            DebugLogErrorAndAddToFullerrorText("Not corrected letters:");
            std::string languageName(enumName(level.Language()));
            for (auto& l : wrongLetters)
                DebugLogErrorAndAddToFullerrorText("Letter " + l + " is not " + languageName + " language");
        }
    }
}

void Converter::CheckAllWordsHaveDescriptions(const LevelData& level) {
    SqliteConnection* db = databaseController->Connection();
    for (auto& word : level.Words()) {
        std::vector<std::string> descriptions;
        // The search is by word over the whole table, not by level, so a description on another
        // level's row for the same word is enough.
        Ops::OperationSelect(db, c_descriptionField, wordsTable(source), c_wordField, LogicOperation::EQUALS, word,
                             descriptions);
        bool described = std::any_of(descriptions.begin(), descriptions.end(), [](auto& d) { return !d.empty(); });
        // No rows at all also lands here, because any_of is false for an empty list. The return
        // below limits the report to the first such word of a level.
        if (!described) {
            DebugLogErrorAndAddToFullerrorText("Words not have description");
            DebugLogErrorAndAddToFullerrorText("word = " + word);
            return;
        }
    }
}

} // namespace game
