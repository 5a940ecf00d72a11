#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class VerticalLayoutGroup;
}

namespace game {

class LetterCellVC;
class RowCellVC;
class WordCellVC;
class WordData;

// The level's words as rows of square letter boxes, sized to fit the list's own rectangle
// without scrolling: words are packed longest first into rows of a common letter capacity,
// the capacity grows until the rows fit the height, each row with two or more words is spread
// over the full width, and the rows are sorted (more words first, then more letters). Owns the
// selection of a word. Rows and word cells are nodes under `parent`, owned by the tree; they
// never change after Setup, only letter states and the selection do.
class WordsListViewVC : public engine::Behaviour {
public:
    // A word cell was tapped and selected. The cell is valid during the call.
    engine::Signal<WordCellVC&> WordDidTapped;
    // A word cell became the selected one through a selecting operation.
    engine::Signal<WordCellVC&> WordDidSelected;
    // Forwarded from the word cells.
    engine::Signal<WordCellVC&, LetterCellVC&> LetterInWordDidChangeState;

    // Scene values (set by the prefab builder).
    engine::WeakRef<engine::Node> parent;
    engine::Prefab rowCellTemplate;
    engine::WeakRef<engine::VerticalLayoutGroup> verticalLayoutGroup;  // on `parent`
    std::int32_t cellsSpacing = 20;

    void SetupWithAutoSizing(const std::vector<std::shared_ptr<WordData>>& words);
    void Setup(std::int32_t lettersCountInRow, const std::vector<std::shared_ptr<WordData>>& words);
    float calculatedCellSize(std::int32_t maxLettersInRow) const;
    float calculatedTotalContentHeight(std::int32_t maxLettersInRow, float cellSize,
                                       const std::vector<std::shared_ptr<WordData>>& words) const;

    // Opens every letter box of the first word cell (display order) of that word that is not
    // fully open yet.
    void ShowWord(const std::string& word);
    void UpdateView();
    // Display order throughout; results are valid during the current call.
    std::vector<WordCellVC*> GetShowedWordCells() const;
    std::vector<WordCellVC*> GetNotGuessedWordVCs() const;
    WordCellVC* GetFirstNotGuessedWord() const;
    WordCellVC* GetRandomNotGuessedWord() const;
    std::int32_t GetNotShowedLettersCount() const;

    void SelectWord(std::int32_t id);
    void SelectWord(const std::string& word);
    void SelectWordWithoutEvent(const std::string& word);
    void SelectFirstNotShowedWord();
    void WordTapped(WordCellVC& wordCellVC);
    void LetterInWordStateChanged(WordCellVC& wordCellVC, LetterCellVC& letterCellVC);

    // -1, 0 or 1 by the number of letters; a missing word sorts before a present one.
    static int CompareWordCellsByLettersCount(const WordData* x, const WordData* y);
    static int CompareWordCellsByDescendingOrder(const WordData* x, const WordData* y);
    // 1 when x has more words, or as many and more letters; -1 otherwise (also for rows equal
    // in both); a missing row sorts before a present one.
    static int CompareRowCellsByLettersCount(const RowCellVC* x, const RowCellVC* y);

    // The packing both the height estimate and Setup use: rows of the words (sorted longest
    // first), first fit, one box of space after each word.
    static std::vector<std::vector<std::shared_ptr<WordData>>> PackRows(std::int32_t lettersCountInRow,
                                                                        const std::vector<std::shared_ptr<WordData>>& words);

    // Word cells in display order with their ids; valid during the current call.
    std::vector<std::pair<std::int32_t, WordCellVC*>> WordsCells() const;
    // Rows in display order; valid during the current call.
    std::vector<RowCellVC*> RowsCells() const;
    std::int32_t LettersCountInRow() const { return lettersCountInRow_; }
    float CellSize() const { return cellSize_; }

private:
    std::vector<std::pair<std::int32_t, engine::WeakRef<WordCellVC>>> wordsCells;
    std::vector<engine::WeakRef<RowCellVC>> rowsCells;
    std::int32_t lettersCountInRow_ = 0;
    float cellSize_ = 0.0f;
};

} // namespace game
