#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
}

namespace game {

class LetterCellVC;

// One row of letter buttons: the letter set at the bottom of the board, and the input row
// above it. Cells are kept in creation order (letterCells; a cell's id starts as its index);
// the display order, left to right, is the children order of lettersParent, which shuffles
// and the input row change. The cells are nodes under lettersParent, owned by the tree.
class LetterRowVC : public engine::Behaviour {
public:
    // Raised by RowDidTouched() (the tutorial listens).
    engine::Signal<> DidTouched;
    // The cells whose state one tap changed. Stored by Setup, after the cells are built, so
    // setting up raises nothing. The cells are valid during the call.
    std::function<void(const std::vector<LetterCellVC*>&)> LetterCellsDidChangeState;
    // An animated shuffle starts.
    engine::Signal<> LettersWillShuffle;

    // Scene values (set by the prefab builder).
    engine::WeakRef<engine::Node> lettersParent;
    engine::Prefab letterCellTemplate;
    engine::WeakRef<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    std::string shuffleLettersSfx;  // sound catalogue name; played through the sound manager when one runs
    engine::Prefab shuffleObjectsAC;  // builds one shuffle animation (ShuffleObjectsAC) for one run
    bool setOffAllNextLettersAfterTouched = false;
    bool randomSetupLetters = false;
    bool setIgnoreLayoutWhenStateIsOff = false;
    // The letter set's tiles take their fill from the board palette (kept as the look changes).
    bool tilesFromBoardPalette = false;

    // Builds one cell per letter (each with a new LetterData(letter, state, index)); cells of
    // an earlier Setup are destroyed. The row is built for eight letters; other counts are
    // reported and laid out by the same rule.
    void Setup(const std::vector<std::string>& letters, bool allLettersIsOn,
               std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback);
    void Setup(const std::vector<std::string>& letters, const std::vector<bool>& lettersSelectionStates,
               std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback);

    // The first cell (creation order) with this id is set on, without an event.
    void SetOnLetterCell(std::int32_t id);
    // The first cell (creation order) with this id switches, which may raise its event.
    void SwitchState(std::int32_t letterId);
    // Every cell whose state differs is set; no events.
    void SetStateAllLetters(bool isOn);
    // The first off cell (creation order) moves to the end of the display order and becomes a
    // copy of `letterCellVC`: its id, a copy of its letter, on.
    void SetOnFirstOffLetterWithCloneState(const LetterCellVC& letterCellVC);
    void SetEnableSwitchState(bool enableSwitchState);

    // An animated shuffle of the display order; ignored while one runs. Taps are off until it
    // has finished.
    void TryShuffleLetters();
    // The same permutation rule at once, without animation, sound or event (used at setup).
    void ShuffleLetters();

    // The letters of the shown cells that are on, in display order.
    std::string GetWordFromAllIsOnLetters() const;

    void SetOffAllNextLettersAfterTouched(bool isOn) { setOffAllNextLettersAfterTouched = isOn; }
    void SetupRandomLetter(bool isOn) { randomSetupLetters = isOn; }
    void SetIgnoringLettersWhenStateIsOff(bool isOn) { setIgnoreLayoutWhenStateIsOff = isOn; }

    // World rectangle of the cell at this display position (empty when there is none).
    engine::Rect GetLetter(std::int32_t childIndex) const;
    void RowDidTouched() { DidTouched.emit(); }

    // Cells in creation order; valid during the current call.
    std::vector<LetterCellVC*> LetterCells() const;
    // Cells in display order (left to right); valid during the current call.
    std::vector<LetterCellVC*> CellsInDisplayOrder() const;
    bool CanTryShuffleLetters() const { return canTryShuffleLetters; }

    void awake() override;

private:
    void PaintTiles();
    void PaintTile(LetterCellVC& cell) const;
    void Build(const std::vector<std::string>& letters, const std::vector<bool>& states,
               std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback);
    void LetterCellChangeState(LetterCellVC& cell);
    void ShuffleFinished(const std::vector<std::int32_t>& p, int run);
    void PlayShuffleSound();
    LetterCellVC* FirstWithId(std::int32_t id) const;
    std::vector<engine::Node*> DisplayNodes() const;

    std::vector<engine::WeakRef<LetterCellVC>> letterCells;
    engine::ScopedConnection lookConnection_;
    float letterCellSize = 0.0f;
    bool canTryShuffleLetters = true;
    int setupRun_ = 0;  // which Setup a running shuffle belongs to
};

} // namespace game
