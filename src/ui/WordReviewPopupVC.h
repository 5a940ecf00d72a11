#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "ui/BasePopupVC.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;

// "Words of this level": every word of the level with its clue, every extra word the player
// found with a short definition where the glossary has one, and the words the dictionary
// refused. From a row the player marks a clue as wrong or a word as offensive, or reports a
// refused word as missing; each report is stored (WordReportsData), sent to analytics, and the
// row then only thanks: a word is never asked about twice.
class WordReviewPopupVC : public BasePopupVC {
public:
    enum class Section { LevelWord, ExtraWord, RefusedWord };
    struct Entry {
        Section section = Section::LevelWord;
        std::string word;
        std::string text;  // the clue or the definition; empty when there is none
        bool operator==(const Entry&) const = default;
    };

    // The review's rows, level words first in the level's order, then the extra words and the
    // refused words in the order found. `descriptions` are the level words' clues, `definitions`
    // the glossary's entries for the extra words; a clue the database lacks (its placeholder
    // text) is shown as none.
    static std::vector<Entry> Collect(const std::vector<std::string>& levelWords,
                                      const std::map<std::string, std::string>& descriptions,
                                      const std::vector<std::string>& extraWords,
                                      const std::map<std::string, std::string>& definitions,
                                      const std::vector<std::string>& refusedWords);

    static engine::Node& BuildPrefab(engine::Node& parent);
    static PopupTemplate Template();

    // Fills the list; the reports name this level and language. Returns the popup.
    WordReviewPopupVC* Setup(std::vector<Entry> entries, int packNumber, int levelNumber, std::string languageId);
    // The same for the daily puzzle: its reports name the day ("YYYY-MM-DD"), not a level.
    WordReviewPopupVC* SetupForDailyPuzzle(std::vector<Entry> entries, std::string day, std::string languageId);

    // Opens row `index`'s choice of reports (closing any other), or closes it when open.
    void ReportTapped(std::size_t index);
    // Row `index` of the entries, bound to its buttons. Each files the report when the word
    // has none yet (a second report of the same word changes nothing).
    void WrongClueTapped(std::size_t index);
    void OffensiveTapped(std::size_t index);
    void MissingWordTapped(std::size_t index);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    void File(std::size_t index, int kind);
    void ShowRow(std::size_t index);

    engine::WeakRef<engine::Node> content_;
    std::vector<engine::WeakRef<engine::Node>> rows_;
    std::vector<Entry> entries_;
    int openRow_ = -1;  // the row whose choice of reports is open, or -1
    int packNumber_ = 0;
    int levelNumber_ = 0;
    std::string dailyDay_;  // empty: a pack level
    std::string languageId_;
    engine::ScopedConnection closeTap_;
    engine::ConnectionList rowTaps_;
};

} // namespace game
