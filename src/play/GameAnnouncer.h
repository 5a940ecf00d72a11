#pragma once
#include "play/WordJudge.h"

#include <string>

namespace game {

class LetterCellVC;
class StarsController;
class WordCellVC;
class WordData;

// What the game scene says to a screen reader: each submitted word's verdict, the selected
// row, a landed hint and the finished level.
class GameAnnouncer {
public:
    void WordJudged(WordVerdict verdict, const std::string& word);
    void WordSelected(const WordData& word, const std::string& description);
    // The opened letter and the hints left; the word too when the hint completed it.
    void HintLanded(const WordCellVC& word, const LetterCellVC& letter, int hintsLeft);
    void LevelCompleted(const StarsController& stars);
};

} // namespace game
