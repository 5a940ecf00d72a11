/*
 * Picks the letter a hint will open, applies the hint once it is spent, and turns words into
 * score. Picking and spending are separate steps: FindHintLetter only claims a letter through the
 * board, and SpendHint later changes the records, so the wallet stays untouched in between. No
 * state is kept here between calls; the board, the records and the player data passed in hold it.
 */
#include "play/HintsAndScores.h"

#include "board/GameController.h"
#include "board/HintAC.h"
#include "board/LetterCellVC.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/AppConfigData.h"
#include "content/LetterData.h"
#include "mascot/AnimationsManager.h"
#include "play/AchievementsChecker.h"
#include "play/LevelRecords.h"
#include "progress/PlayerData.h"
#include "progress/ProgressRecords.h"
#include "settings/SettingsManager.h"

namespace game {
namespace {

std::int32_t scoresFor(const std::string& word, ScoreReceivedConditionType type, bool forEachLetter) {
    SettingsManager* s = SettingsManager::Instance();
    return s ? s->AppConfigData().AppEconomicsData().GetScoresFor(word, type, forEachLetter) : 0;
}

} // namespace

int HintsAndScores::HintFlightsInAir(const AnimationsManager* animations) {
    return animations ? animations->GetIsPlayingCount<HintAC>() : 0;
}

bool HintsAndScores::FindHintLetter(GameController& board, WordCellVC*& word, LetterCellVC*& letter) {
    word = nullptr;
    letter = nullptr;
    if (board.TryShowRandomLetterInSelectedWord(letter)) {
        // The call above fills only the letter, so the word is read from the board's selection.
        word = board.SelectedWordCellVC();
        return word && letter;
    }
    bool found = board.TryShowRandomLetterInRandomWord(word, letter);
    // The random word's closed letters may all be on their way already while another word
    // still has some: look through the rest before giving up.
    if (!found)
        if (WordsListViewVC* list = board.wordsListVC.get())
            for (WordCellVC* candidate : list->GetNotGuessedWordVCs())
                if (board.TryShowRandomLetterInWord(candidate, letter)) {
                    // The word is set only once a letter was found in it; the selection below then
                    // follows this word.
                    word = candidate;
                    found = true;
                    break;
                }
    if (!found) return false;
    if (WordsListViewVC* list = board.wordsListVC.get(); list && word) list->SelectWord(word->Id());
    return word && letter;
}

void HintsAndScores::SpendHint(LevelRecords& records, WordCellVC& word, LetterCellVC& letter) {
    // The state has to change before UpdateView, so that the refreshed word can show the open
    // letter.
    if (auto& data = letter.GetLetterData()) data->SetState(true);
    word.UpdateView();
    records.levelProgressData->SetHintUsed();
    records.playerData->ModifyHints(-1);
    records.SavePlayerData();
}

std::int32_t HintsAndScores::ScoresForLevelWord(const std::string& word) {
    return scoresFor(word, ScoreReceivedConditionType::WordInTask, true);
}

std::int32_t HintsAndScores::ScoresForExtraWord(const std::string& word) {
    return scoresFor(word, ScoreReceivedConditionType::WordNotInTask, false);
}

void HintsAndScores::ModifyScores(PlayerData& playerData, AchievementsChecker* achievements, std::int32_t amount) {
    playerData.ModifyScores(amount);
    // Reads the total back after the change, so the leaderboard gets the sum and not the amount
    // added. Saving the player record is left to the caller.
    if (achievements) achievements->ReportScore(AchievementsChecker::MainLeaderboardName, playerData.Scores());
}

} // namespace game
