#pragma once
#include <cstdint>
#include <string>

namespace game {

class AchievementsChecker;
class AnimationsManager;
class GameController;
class LetterCellVC;
class LevelRecords;
class PlayerData;
class WordCellVC;

// The wallet's rules in a level: which letter a hint opens, what spending it changes, and the
// score a word earns. Hints are spent when their flight lands, so the flights in the air never
// outnumber the hints owned. The game scene plays the flights and the mascot around them.
class HintsAndScores {
public:
    // Hint flights in the air (the animations manager's playing HintAC).
    static int HintFlightsInAir(const AnimationsManager* animations);

    // The letter a hint opens: a random closed one of the selected word, else of a random word
    // not yet open, which then becomes the selected word. The letter is marked as about to
    // open. False when every closed letter is open or already on its way.
    static bool FindHintLetter(GameController& board, WordCellVC*& word, LetterCellVC*& letter);

    // The hint has landed: the letter opens, the level record notes a hint used, the wallet
    // loses one hint and the player record is saved at once.
    static void SpendHint(LevelRecords& records, WordCellVC& word, LetterCellVC& letter);

    // Score of a word of the level (per letter) and of an extra real word (flat); 0 without
    // the economy record.
    static std::int32_t ScoresForLevelWord(const std::string& word);
    static std::int32_t ScoresForExtraWord(const std::string& word);

    // Adds to the wallet's score and reports the new total to the main leaderboard.
    static void ModifyScores(PlayerData& playerData, AchievementsChecker* achievements, std::int32_t amount);
};

} // namespace game
