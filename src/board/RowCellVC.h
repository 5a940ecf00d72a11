#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
}

namespace game {

class LetterCellVC;
class WordCellVC;
class WordData;

// One row of the word list: word cells laid out left to right in `parent`. The cells are nodes
// under it, owned by the tree.
class RowCellVC : public engine::Behaviour {
public:
    using IdWordDatas = std::vector<std::pair<std::int32_t, std::shared_ptr<WordData>>>;

    // Scene values (set by the prefab builder).
    engine::WeakRef<engine::Node> parent;
    engine::Prefab wordCellTemplate;
    engine::WeakRef<engine::HorizontalLayoutGroup> horizontalLayoutGroup;  // on `parent`; its spacing spreads the row

    // One word cell per (id, word), in order, each not selected; the callbacks are given to
    // every cell (the letter callback through the cell's event, held by this row).
    void Setup(std::int32_t rowIndex, float cellSize, float cellsSpacing, const IdWordDatas& idWordDatasDict,
               std::function<void(WordCellVC&)> wordSelectedCallback,
               std::function<void(WordCellVC&, LetterCellVC&)> letterInWordStateChangedCallback);

    // Left to right; valid during the current call.
    std::vector<WordCellVC*> WordCells() const;
    std::int32_t LettersCount() const;

private:
    std::int32_t rowIndex = 0;
    std::vector<engine::WeakRef<WordCellVC>> wordCells;
    engine::ConnectionList connections_;
};

} // namespace game
