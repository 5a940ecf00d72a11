/*
 * Packs a level's words into rows, builds the row and word cells, and answers queries about them.
 * SetupWithAutoSizing searches for a row capacity and hands it to Setup, which clears the old
 * rows, builds new ones and fills rowsCells and wordsCells; the search and the build both go
 * through PackRows, so they work from the same packing. The queries and selection methods read the
 * cells through WordsCells(), which sees an empty list until Setup has run. Taps and letter
 * changes come back from the rows through two callbacks and leave as signals.
 */
#include "board/WordsListViewVC.h"

#include "board/LetterCellVC.h"
#include "board/RowCellVC.h"
#include "board/WordCellVC.h"
#include "content/WordData.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/VerticalLayoutGroup.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// A missing word counts as zero letters, so the packing can measure a list that still holds null
// entries.
std::int32_t lengthOf(const std::shared_ptr<WordData>& w) { return w ? static_cast<std::int32_t>(w->Letters().size()) : 0; }

// The level's words without missing entries (reported once), in their own order.
std::vector<std::shared_ptr<WordData>> presentWords(const std::vector<std::shared_ptr<WordData>>& words) {
    std::vector<std::shared_ptr<WordData>> out;
    for (auto& w : words)
        if (w) out.push_back(w);
    if (out.size() != words.size())
        engine::Log::error("WordsListViewVC: " + std::to_string(words.size() - out.size()) + " missing words left out");
    return out;
}

} // namespace

int WordsListViewVC::CompareWordCellsByLettersCount(const WordData* x, const WordData* y) {
    if (!x) return y ? -1 : 0;
    if (!y) return 1;
    // The sizes are unsigned, so they are compared and not subtracted: 3 - 5 would wrap to a huge
    // positive number.
    const auto a = x->Letters().size(), b = y->Letters().size();
    return a < b ? -1 : (a > b ? 1 : 0);
}
// Swapping the arguments also turns the place of missing words round: first in the ascending
// order, last in this one.
int WordsListViewVC::CompareWordCellsByDescendingOrder(const WordData* x, const WordData* y) {
    return CompareWordCellsByLettersCount(y, x);
}

int WordsListViewVC::CompareRowCellsByLettersCount(const RowCellVC* x, const RowCellVC* y) {
    if (!x) return y ? -1 : 0;
    if (!y) return 1;
    const auto wx = x->WordCells().size(), wy = y->WordCells().size();
    // Rows of 2 words with 9 and 7 letters give 1, and -1 when swapped. Letters decide only
    // between rows with the same number of words.
    if (wx > wy || (wx == wy && x->LettersCount() > y->LettersCount())) return 1;
    return -1;
}

// Greedy first fit. With capacity 9 and lengths 5, 4, 3, 3 the first row takes 5, leaving 9 - 6 =
// 3, skips the 4 and takes a 3; the second row takes 4 and the other 3.
std::vector<std::vector<std::shared_ptr<WordData>>> WordsListViewVC::PackRows(
    std::int32_t lettersCountInRow, const std::vector<std::shared_ptr<WordData>>& words) {
    std::vector<std::shared_ptr<WordData>> remaining = words;
    // Longest first; a stable sort keeps the level's order among equal lengths.
    std::stable_sort(remaining.begin(), remaining.end(), [](const auto& a, const auto& b) {
        return CompareWordCellsByDescendingOrder(a.get(), b.get()) < 0;
    });
    std::vector<std::vector<std::shared_ptr<WordData>>> rows;
    bool reported = false;
    // Each pass removes at least one word, through the first fit or through the fallback for a
    // word that is too long, so the loop ends.
    while (!remaining.empty()) {
        std::vector<std::shared_ptr<WordData>> row;
        std::int32_t capacity = lettersCountInRow;
        for (;;) {
            auto fit = std::find_if(remaining.begin(), remaining.end(),
                                    [&](const auto& w) { return lengthOf(w) <= capacity; });
            if (fit == remaining.end()) break;
            // The extra 1 is the empty box after the word. For the last word of a row that box
            // need not exist, so the capacity may drop to -1, which simply ends the row.
            capacity -= lengthOf(*fit) + 1;
            row.push_back(*fit);
            // The word is copied into the row first, because erasing invalidates the iterator.
            // Erasing keeps the rest sorted longest first.
            remaining.erase(fit);
        }
        if (row.empty()) {
            // A capacity below the longest word: that word gets a row of its own rather than
            // no row at all.
            if (!reported)
                engine::Log::error("WordsListViewVC: a row of " + std::to_string(lettersCountInRow) +
                                   " letters is too short for the word " + remaining.front()->Word());
            // One message per call is enough, though every word that is too long still gets its
            // own row.
            reported = true;
            row.push_back(remaining.front());
            remaining.erase(remaining.begin());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

float WordsListViewVC::calculatedCellSize(std::int32_t maxLettersInRow) const {
    // Guards the division below.
    if (maxLettersInRow <= 0) return 0.0f;
    float left = 0, right = 0;
    if (auto* g = verticalLayoutGroup.get()) {
        left = static_cast<float>(g->padding.left);
        right = static_cast<float>(g->padding.right);
    }
    const float width = node().ownRect().width;
    const float n = static_cast<float>(maxLettersInRow);
    // A row of n boxes has n - 1 gaps. Width 1000, padding 20 on both sides, spacing 20 and n = 8
    // give (1000 - 40 - 140) / 8 = 102.5. The result turns zero or negative once padding and gaps
    // use up the width, which SetupWithAutoSizing checks for.
    return (width - left - right - static_cast<float>(cellsSpacing) * (n - 1)) / n;
}

float WordsListViewVC::calculatedTotalContentHeight(std::int32_t maxLettersInRow, float cellSize,
                                                    const std::vector<std::shared_ptr<WordData>>& words) const {
    float top = 0, bottom = 0, spacing = 0;
    if (auto* g = verticalLayoutGroup.get()) {
        top = static_cast<float>(g->padding.top);
        bottom = static_cast<float>(g->padding.bottom);
        spacing = g->spacing;
    }
    const auto rows = static_cast<float>(PackRows(maxLettersInRow, words).size());
    // Without rows only the padding counts; the formula below would otherwise subtract one
    // spacing.
    if (rows <= 0) return top + bottom;
    // Boxes are square, so the cell size is also the row height. Four rows of 100 with spacing 10
    // and padding 20 at top and bottom need 400 + 20 + 30 + 20 = 470.
    return rows * cellSize + top + (rows - 1) * spacing + bottom;
}

// Tries capacities upwards from the longest word. The box size falls as the capacity grows, so the
// first capacity whose rows fit the height also gives the largest boxes.
void WordsListViewVC::SetupWithAutoSizing(const std::vector<std::shared_ptr<WordData>>& allWords) {
    const auto words = presentWords(allWords);
    if (words.empty()) {
        engine::Log::error("WordsListViewVC: no words to show");
        // Setup still runs, so that the rows of an earlier call are removed.
        Setup(1, words);
        return;
    }
    const float height = node().ownRect().height;
    std::int32_t longest = 1, letters = 0;
    for (auto& w : words) {
        longest = std::max(longest, lengthOf(w));
        letters += lengthOf(w);
    }
    // Past the capacity that holds every word in one row, more capacity only shrinks boxes.
    const std::int32_t oneRow = std::max(longest, letters + static_cast<std::int32_t>(words.size()) - 1);
    std::int32_t n = longest;
    for (;;) {
        const float s = calculatedCellSize(n);
        if (s <= 0) {
            engine::Log::error("WordsListViewVC: the list is too narrow for rows of " + std::to_string(n) + " letters");
            // Goes back to the last capacity that still gave a positive size, but never below the
            // longest word.
            n = std::max(longest, n - 1);
            break;
        }
        if (calculatedTotalContentHeight(n, s, words) <= height) break;
        if (n >= oneRow) {
            engine::Log::error("WordsListViewVC: " + std::to_string(words.size()) + " words do not fit the list's height " +
                               std::to_string(height) + "; they overflow it");
            break;
        }
        ++n;
    }
    Setup(n, words);
}

void WordsListViewVC::Setup(std::int32_t lettersCountInRow, const std::vector<std::shared_ptr<WordData>>& allWords) {
    // The old rows go before the check for a parent and template, so a Setup that stops there
    // leaves an empty list and not the former level's rows.
    for (auto& r : rowsCells)
        if (RowCellVC* row = r.get()) row->node().destroy();
    rowsCells.clear();
    wordsCells.clear();
    lettersCountInRow_ = lettersCountInRow;

    // Filters again because Setup can also be called directly; after SetupWithAutoSizing nothing
    // is left to remove.
    const auto words = presentWords(allWords);
    engine::Node* content = parent.get();
    if (!content || !rowCellTemplate) {
        engine::Log::error("WordsListViewVC: no rows parent or row template; the list stays empty");
        return;
    }
    const float s = calculatedCellSize(lettersCountInRow);
    cellSize_ = s;
    const float c = static_cast<float>(cellsSpacing);

    auto tapped = engine::bindWeak(this, &WordsListViewVC::WordTapped);
    auto letterChanged = engine::bindWeak(this, &WordsListViewVC::LetterInWordStateChanged);

    // Ids follow the packing order, which the sort below may change on screen. With capacity 8 and
    // lengths 6, 3, 2 the rows are {6} and {3, 2} with ids 0 and 1, 2, but the row of two words is
    // shown first.
    std::int32_t nextId = 0;
    std::int32_t rowIndex = 0;
    for (const auto& rowWords : PackRows(lettersCountInRow, words)) {
        RowCellVC::IdWordDatas pairs;
        std::int32_t letters = 0;
        for (const auto& w : rowWords) {
            pairs.emplace_back(nextId++, w);
            letters += lengthOf(w);
        }
        engine::Node& rowNode = rowCellTemplate(*content);
        auto* row = rowNode.getComponent<RowCellVC>();
        if (!row) {
            engine::Log::error("WordsListViewVC: the row template built no RowCellVC");
            rowNode.destroy();
            continue;
        }
        // The row index advances only for a row that was really built, so a skipped row leaves no
        // hole in the numbering.
        row->Setup(rowIndex++, s, c, pairs, tapped, letterChanged);
        const auto k = static_cast<float>(rowWords.size());
        // Two words of 4 and 3 letters at capacity 10, box 50 and gap 20 leave 3 places, so the
        // spacing is 20 + 70 * 3 / 1 = 230. The words take 260 and 190, together 680, the same as
        // 10 boxes with 9 gaps. The check for two words keeps the division away from zero.
        if (k >= 2)
            if (auto* group = row->horizontalLayoutGroup.get())
                // The row's unused letter places (a box and a gap each) go evenly into the
                // gaps between its words, so the row spans the full capacity.
                group->spacing = c + (s + c) * static_cast<float>(lettersCountInRow - letters) / (k - 1);
        rowsCells.emplace_back(row);
    }

    // From nine rows on, the content stretches over its parent's width and hangs at the y = 1 edge
    // with its pivot there, so its height extends from that edge.
    if (rowsCells.size() >= 9) {
        auto& r = content->rect();
        r.pivot.y = 1;
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
    }

    // Strict order for the sort (more words, then more letters, first); equal rows keep the
    // packing order. CompareRowCellsByLettersCount answers -1 both ways for equal rows, which
    // is no ordering a sort may be given as it is.
    std::stable_sort(rowsCells.begin(), rowsCells.end(), [](const auto& a, const auto& b) {
        return CompareRowCellsByLettersCount(a.get(), b.get()) > 0;
    });
    for (auto& r : rowsCells) {
        RowCellVC* row = r.get();
        if (!row) continue;
        // Moving each row to the end in sorted order makes the sibling order match rowsCells.
        // Filling wordsCells in the same pass gives it display order, which the "first word"
        // queries rely on.
        row->node().setAsLastSibling();
        for (WordCellVC* cell : row->WordCells()) wordsCells.emplace_back(cell->Id(), cell);
    }
}

// Resolves the weak references on each call and drops cells that are gone, so the result can be
// shorter than wordsCells.
std::vector<std::pair<std::int32_t, WordCellVC*>> WordsListViewVC::WordsCells() const {
    std::vector<std::pair<std::int32_t, WordCellVC*>> out;
    for (auto& [id, w] : wordsCells)
        if (WordCellVC* cell = w.get()) out.emplace_back(id, cell);
    return out;
}

std::vector<RowCellVC*> WordsListViewVC::RowsCells() const {
    std::vector<RowCellVC*> out;
    for (auto& r : rowsCells)
        if (RowCellVC* row = r.get()) out.push_back(row);
    return out;
}

void WordsListViewVC::ShowWord(const std::string& word) {
    // The first cell of that word still to be found: with a word listed twice, the second
    // copy opens once the first is open (matching calls it a word still to find).
    for (auto& [id, cell] : WordsCells())
        if (cell->Word() == word && !cell->AllLettersIsOn()) {
            cell->ShowAllLetters();
            return;
        }
}

void WordsListViewVC::UpdateView() {
    for (auto& [id, cell] : WordsCells()) cell->UpdateView();
}

std::vector<WordCellVC*> WordsListViewVC::GetShowedWordCells() const {
    std::vector<WordCellVC*> out;
    for (auto& [id, cell] : WordsCells())
        if (cell->AllLettersIsOn()) out.push_back(cell);
    return out;
}

std::vector<WordCellVC*> WordsListViewVC::GetNotGuessedWordVCs() const {
    std::vector<WordCellVC*> out;
    for (auto& [id, cell] : WordsCells())
        if (!cell->AllLettersIsOn()) out.push_back(cell);
    return out;
}

// Falls back to the first cell when every word is open, so null means there are no cells at all.
// GetRandomNotGuessedWord returns null in both cases.
WordCellVC* WordsListViewVC::GetFirstNotGuessedWord() const {
    const auto open = GetNotGuessedWordVCs();
    if (!open.empty()) return open.front();
    const auto all = WordsCells();
    return all.empty() ? nullptr : all.front().second;
}

WordCellVC* WordsListViewVC::GetRandomNotGuessedWord() const {
    const auto open = GetNotGuessedWordVCs();
    if (open.empty()) return nullptr;
    return open[static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(open.size())))];
}

std::int32_t WordsListViewVC::GetNotShowedLettersCount() const {
    std::int32_t n = 0;
    for (WordCellVC* cell : GetNotGuessedWordVCs()) n += cell->GetOffLettersCount();
    return n;
}

// Visits every cell, so the former selection is cleared in the same pass. The signal goes out
// after the loop, when the selection is complete; an unknown id clears the selection and emits
// nothing.
void WordsListViewVC::SelectWord(std::int32_t id) {
    WordCellVC* chosen = nullptr;
    for (auto& [cellId, cell] : WordsCells()) {
        cell->Select(cellId == id);
        if (cellId == id) chosen = cell;
    }
    if (chosen) WordDidSelected.emit(*chosen);
}

// A word listed twice gets all its cells selected, but the signal is emitted once, for the last of
// them in display order.
void WordsListViewVC::SelectWord(const std::string& word) {
    WordCellVC* last = nullptr;
    for (auto& [id, cell] : WordsCells()) {
        const bool match = cell->Word() == word;
        cell->Select(match);
        if (match) last = cell;
    }
    if (last) WordDidSelected.emit(*last);
}

void WordsListViewVC::SelectWordWithoutEvent(const std::string& word) {
    for (auto& [id, cell] : WordsCells()) cell->Select(cell->Word() == word);
}

void WordsListViewVC::SelectFirstNotShowedWord() {
    const auto open = GetNotGuessedWordVCs();
    // With every word open the current selection stays as it is.
    if (open.empty()) return;
    for (auto& [id, cell] : WordsCells())
        if (cell->Selected()) cell->Select(false);
    open.front()->Select(true);
    WordDidSelected.emit(*open.front());
}

void WordsListViewVC::WordTapped(WordCellVC& wordCellVC) {
    // Selecting emits WordDidSelected, and a listener may destroy the cell. The weak reference is
    // taken beforehand so that the tap signal is sent only if the cell is still there.
    engine::WeakRef<WordCellVC> cell(&wordCellVC);
    SelectWord(wordCellVC.Id());
    if (WordCellVC* c = cell.get()) WordDidTapped.emit(*c);
}

void WordsListViewVC::LetterInWordStateChanged(WordCellVC& wordCellVC, LetterCellVC& letterCellVC) {
    LetterInWordDidChangeState.emit(wordCellVC, letterCellVC);
}

} // namespace game
