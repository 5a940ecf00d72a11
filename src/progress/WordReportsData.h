#pragma once
#include <map>
#include <string>

namespace game {

// The player's reports from the word review: a clue marked as wrong, a word marked as
// offensive, a word the dictionary lacks. One report per word and language: once a word has
// one, the review asks nothing more about it. Kept in "word_reports.json" in the persistent
// data folder, replaced atomically on each report.
class WordReportsData {
public:
    static constexpr const char* kFileName = "word_reports.json";
    enum class Kind { WrongClue, Offensive, MissingWord };

    // Reads the file; a missing, unreadable or damaged one gives an empty record (an unreadable
    // file is never written over: reports made then stay in memory only).
    static WordReportsData Load();

    bool HasReport(const std::string& languageId, const std::string& word) const;
    // Records and saves the report; false (nothing changes) when the word has one already.
    bool Add(const std::string& languageId, const std::string& word, Kind kind);
    std::size_t Count() const { return reports_.size(); }

    static const char* KindName(Kind kind);

private:
    std::map<std::string, std::string> reports_;  // "<language id>:<word>" -> kind name
    bool writable_ = true;
};

} // namespace game
