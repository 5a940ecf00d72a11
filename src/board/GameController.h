#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

// What a submitted word turned out to be, as the mark beside the input pill shows it: a shape
// of its own for each, so the answer never rests on colour or motion alone.
enum class FeedbackMark { Right, Wrong, Repeated, Bonus };

class LetterCellVC;
class LetterRowVC;
class WordCellVC;
class WordData;
class WordsListViewVC;

// The word board's interface to the game scene: the word list, the input row (top) and the
// letter set (bottom). The player taps letters of the set; each picked letter leaves the set
// and appears at the end of the input; tapping a letter of the input gives it back with every
// later one. The board works on the level's shared WordData objects: opening a word or a
// letter here changes the progress record that holds them.
//
// Events, in the order one action raises them: the list's selection -> WordDidSelected (the
// selected word changed) -> InputWordDidChange (after a change of the input that started in
// the letter set). Pointers handed out are valid during the current call; keep a WeakRef.
class GameController : public engine::Behaviour {
public:
    engine::Signal<std::shared_ptr<WordData>, const std::string&> InputWordDidChange;
    engine::Signal<std::shared_ptr<WordData>> LetterInWordDidChangeState;
    engine::Signal<std::shared_ptr<WordData>> WordDidSelected;

    // Scene values (set by the prefab builder).
    engine::WeakRef<WordsListViewVC> wordsListVC;
    engine::WeakRef<LetterRowVC> topLetterRowVC;     // the input row
    engine::WeakRef<LetterRowVC> bottomLetterRowVC;  // the letter set
    engine::WeakRef<engine::Image> feedbackMark;     // the badge at the input pill's end

    // Builds the board for a level: the word list over `words` (kept, not copied: the
    // progress record's own list), the input row (all off) and the letter set (all on, in a
    // random order). Call again for another level.
    void Setup(std::vector<std::shared_ptr<WordData>> words, std::vector<std::string> letters);

    void ResetInput();
    // Answers on the board to a submitted word, beside the mascot's and the sound's. A refused
    // word shakes the input pill and tints it red for a moment; the letters stay in it.
    void ShowInputRefused();
    // A word already found pulses where it stands on the board.
    void FlashWordCells(const std::string& word);
    // Shows the mark of a verdict (a check, a cross, a turning arrow, a star) for a moment; a
    // new one replaces it. Readable without motion: with reduced motion it simply appears.
    void ShowFeedbackMark(FeedbackMark mark);
    static const char* FeedbackMarkSprite(FeedbackMark mark);
    void RemoveWordSelection();
    void ShowInputWord();
    bool InputWordEqualsSomeWord() const;
    bool InputWordAlreadyGuessed() const;
    void SelectWord(const std::string& word);
    void SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    void TryShuffleLetters();

    // Choose a closed letter for a hint and mark it will-open; the letter is not opened here.
    bool TryShowRandomLetterInSelectedWord(LetterCellVC*& letterCellVC);
    bool TryShowRandomLetterInWord(WordCellVC* wordCell, LetterCellVC*& letterCellVC);
    bool TryShowRandomLetterInRandomWord(WordCellVC*& wordCellVC, LetterCellVC*& letterCellVC);

    // Ceiling of guessed / total x 100 in single precision (3 of 5 give 61).
    std::int32_t GetGuessedWordsPercent() const;
    bool GuessedWordsCountMoreThanOrEqualsPercentOfAllWords(std::int32_t percent) const;
    std::int32_t GetGuessedWordsCount() const;
    std::int32_t GetNotGuessedWordsCount() const;
    std::int32_t GetNotShowedLettersCount() const;
    WordCellVC* GetFirstNotGuessedWord() const;
    // The first word cell not fully open whose word is `word`, or null.
    WordCellVC* GetWordCellVC(const std::string& word) const;
    bool SelectedWordIsGuessed() const;

    const std::vector<std::shared_ptr<WordData>>& WordDataList() const { return wordDataList; }
    WordCellVC* SelectedWordCellVC() const { return selectedWordCellVC.get(); }
    const std::shared_ptr<WordData>& SelectedWord() const { return selectedWord; }
    const std::shared_ptr<WordData>& CurrentInputWordData() const { return currentInputWordData; }
    const std::string& CurrentInputLetters() const { return currentInputLetters; }
    const std::vector<std::string>& Letters() const { return letters; }

private:
    void WordInBoardSelected(WordCellVC& wordCell);
    void LetterInWordStateChanged(WordCellVC& wordCell, LetterCellVC& letterCell);
    void LetterInTopRowStateChanged(const std::vector<LetterCellVC*>& cells);
    void LetterInBottomRowStateChanged(const std::vector<LetterCellVC*>& cells);
    void UpdateCurrentInput();

    std::vector<std::shared_ptr<WordData>> wordDataList;
    std::vector<std::string> letters;
    engine::WeakRef<WordCellVC> selectedWordCellVC;
    std::shared_ptr<WordData> selectedWord;
    std::shared_ptr<WordData> currentInputWordData;
    std::string currentInputLetters;
    engine::ConnectionList listConnections_;
};

} // namespace game
