#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The older edition's record of one level, a JSON object. A decoder only: the import takes the
// completed levels from the old database, not from these records.
class OldLevelProgressData {
public:
    class WordObject {
    public:
        std::vector<std::int32_t> wordCellsIsGuess;
        std::string word;
        bool isGuess = false;
        bool isWordSeen = false;
        // Null for empty text, text that is not a JSON object, or a value of the wrong kind.
        static std::unique_ptr<WordObject> DecodeData(const std::string& wordObjectJSONString);
    };

    bool isHintWasUsedAtLevel = false;
    std::vector<std::int32_t> isGuessArr;
    std::vector<WordObject> wordsObjects;

    // Null for empty text, text that is not a JSON object, a missing "wordsObjects" or a value
    // of the wrong kind.
    static std::unique_ptr<OldLevelProgressData> DecodeData(const std::string& oldDataJSONString);
};

} // namespace game
