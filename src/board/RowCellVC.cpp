/*
 * Fills one row of the word list with a cell per word and sets the row's height to the cell size.
 * Setup can be called again: it drops the old connections and cells before it builds new ones. The
 * row holds its cells weakly, so the accessors skip those that are gone.
 */
#include "board/RowCellVC.h"

#include "board/WordCellVC.h"
#include "content/WordData.h"
#include "engine/core/Log.h"

namespace game {

void RowCellVC::Setup(std::int32_t index, float cellSize, float cellsSpacing, const IdWordDatas& idWordDatasDict,
                      std::function<void(WordCellVC&)> wordSelectedCallback,
                      std::function<void(WordCellVC&, LetterCellVC&)> letterInWordStateChangedCallback) {
    rowIndex = index;
    // Disconnected before the old cells are destroyed, so they can no longer reach the previous
    // letter callback.
    connections_.clear();
    for (auto& c : wordCells)
        if (WordCellVC* cell = c.get()) cell->node().destroy();
    wordCells.clear();
    // Without a separate parent, the cells go directly under the row's own node.
    engine::Node* into = parent.get() ? parent.get() : &node();
    if (!wordCellTemplate) {
        engine::Log::error("RowCellVC: no word cell template; the row stays empty");
        return;
    }
    for (const auto& [id, word] : idWordDatasDict) {
        engine::Node& cellNode = wordCellTemplate(*into);
        auto* cell = cellNode.getComponent<WordCellVC>();
        if (!cell) {
            engine::Log::error("RowCellVC: the word cell template built no WordCellVC");
            cellNode.destroy();
            continue;
        }
        cell->Setup(id, word, cellSize, cellsSpacing, false, wordSelectedCallback);
        if (letterInWordStateChangedCallback) connections_ += cell->LetterInWordDidChangeState.connect(letterInWordStateChangedCallback);
        wordCells.emplace_back(cell);
    }
    // The row is as tall as a box; the list's column places it.
    into->rect().sizeDelta.y = cellSize;
    // When the cells sit in a child node, the row's own node needs the same height, as it is the
    // one the list places.
    if (into != &node()) node().rect().sizeDelta.y = cellSize;
}

std::vector<WordCellVC*> RowCellVC::WordCells() const {
    std::vector<WordCellVC*> out;
    for (auto& c : wordCells)
        if (WordCellVC* cell = c.get()) out.push_back(cell);
    return out;
}

// Words of 3 and 5 letters give 8; a cell without word data adds nothing.
std::int32_t RowCellVC::LettersCount() const {
    std::int32_t n = 0;
    for (WordCellVC* cell : WordCells())
        if (cell->GetWordData()) n += static_cast<std::int32_t>(cell->GetWordData()->Letters().size());
    return n;
}

} // namespace game
