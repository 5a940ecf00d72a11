/*
 * Translates game events into screen reader announcements. It keeps no state: each method reads
 * what it needs from its arguments and passes it straight to the shared ScreenReader.
 */
#include "play/GameAnnouncer.h"

#include "board/LetterCellVC.h"
#include "board/WordCellVC.h"
#include "play/StarsController.h"
#include "services/ScreenReader.h"

namespace game {
namespace {

ScreenReader::WordResult resultOf(WordVerdict verdict) {
    switch (verdict) {
    case WordVerdict::LevelWord: return ScreenReader::WordResult::Found;
    case WordVerdict::NotAWord: return ScreenReader::WordResult::Wrong;
    case WordVerdict::ExtraWord: return ScreenReader::WordResult::Bonus;
    // A level word and an extra word found before are announced alike, through the return after
    // the switch.
    case WordVerdict::AlreadyGuessed:
    case WordVerdict::ExtraWordAgain: break;
    }
    return ScreenReader::WordResult::Repeated;
}

} // namespace

void GameAnnouncer::WordJudged(WordVerdict verdict, const std::string& word) {
    ScreenReader::Instance().WordSubmitted(resultOf(verdict), word);
}

void GameAnnouncer::WordSelected(const WordData& word, const std::string& description) {
    ScreenReader::Instance().WordSelected(word, description);
}

void GameAnnouncer::HintLanded(const WordCellVC& word, const LetterCellVC& letter, int hintsLeft) {
    // The letter is announced before the word, so a hint that completes a word gives two
    // announcements, the second being the same Found result as a word the player submitted.
    ScreenReader::Instance().HintUsed(letter.Letter(), static_cast<int>(word.LettersCells().size()), hintsLeft);
    if (word.AllLettersIsOn()) ScreenReader::Instance().WordSubmitted(ScreenReader::WordResult::Found, word.Word());
}

void GameAnnouncer::LevelCompleted(const StarsController& stars) {
    // Passes the opened stars and the total, for example 2 of 3.
    ScreenReader::Instance().LevelCompleted(stars.OpenedStarsCount(), static_cast<int>(stars.Stars().size()));
}

} // namespace game
