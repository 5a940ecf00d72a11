#pragma once
#include <string>

namespace game {

class GameController;
class LevelProgressData;
class WordsDatabaseManager;

// What a built word is when the player submits it, tested in this order; the game scene acts
// on the verdict (the mascot, the sounds, the score, the popups).
enum class WordVerdict {
    LevelWord,        // a word of the level that is not yet fully open
    AlreadyGuessed,   // a word of the level that is already open
    NotAWord,         // the word database does not know it (or nothing was built)
    ExtraWord,        // a real word not yet found in this level: now recorded as found
    ExtraWordAgain,   // a real word found as an extra word before in this level
};

class WordJudge {
public:
    // Judges the board's input. An extra word found for the first time is recorded in the level
    // record (that is what tells the two extra-word verdicts apart); nothing else changes. No
    // word database: every word that is not the level's is NotAWord.
    static WordVerdict Judge(const GameController& board, LevelProgressData& levelProgressData,
                             WordsDatabaseManager* wordsDatabase);
};

} // namespace game
