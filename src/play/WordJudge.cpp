/*
 * Classifies a submitted word by asking the board first, then the word database, and last the
 * level record, which only that final step changes.
 */
#include "play/WordJudge.h"

#include "board/GameController.h"
#include "progress/ProgressRecords.h"
#include "worddb/WordsDatabaseManager.h"

namespace game {

WordVerdict WordJudge::Judge(const GameController& board, LevelProgressData& levelProgressData,
                             WordsDatabaseManager* wordsDatabase) {
    if (board.InputWordEqualsSomeWord()) return WordVerdict::LevelWord;
    if (board.InputWordAlreadyGuessed()) return WordVerdict::AlreadyGuessed;
    const std::string& input = board.CurrentInputLetters();
    // The tests short-circuit: IsExist is called only with a database and a built word.
    if (input.empty() || !wordsDatabase || !wordsDatabase->IsExist(input)) return WordVerdict::NotAWord;
    return levelProgressData.TryAddAdditionalWord(input) ? WordVerdict::ExtraWord : WordVerdict::ExtraWordAgain;
}

} // namespace game
