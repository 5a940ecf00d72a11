#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/node/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class HorizontalLayoutGroup;
} // namespace engine

namespace game {

class LetterCellVC;
class WordData;

// One word of the word list: a row of letter boxes over the word's shared letters, and a
// button covering them that selects the word. The boxes take no touches, so a tap anywhere on
// the word goes to the button. The boxes are nodes under the cell, owned by the tree.
class WordCellVC : public engine::Behaviour {
public:
    // Forwarded from a letter box that switched through its own tap handler (boxes take no
    // taps in play). Both cells are valid during the call.
    engine::Signal<WordCellVC&, LetterCellVC&> LetterInWordDidChangeState;

    // Scene values (set by the prefab builder).
    engine::Prefab letterCellTemplate;
    engine::WeakRef<engine::Button> btn;
    // The fills come from the board palette (BoardPalette) at Setup and whenever the look changes.
    engine::Color lettersImagesSelectedColor{1, 0.8f, 0.4f, 1};
    engine::Color lettersImagesDeselectedColor{0.9f, 0.8f, 0.7f, 1};
    // An open letter of a word not yet found (a hint); a found word's boxes take their own "on" fill.
    engine::Color lettersImagesHintedColor{1, 1, 1, 1};
    engine::WeakRef<engine::HorizontalLayoutGroup> horizontalLayoutGroup;

    // One box per letter, in order, each on the word's own LetterData. A click on the button
    // calls selectedCallback with this cell. Boxes of an earlier Setup are destroyed.
    void Setup(std::int32_t id, std::shared_ptr<WordData> wordData, float letterCellSize, float cellsSpacing,
               bool selected, std::function<void(WordCellVC&)> selectedCallback);
    // Repaints only when the value changes.
    void Select(bool select);
    // Every box re-applies its letter's state, then the colours are repainted.
    void UpdateView();
    void ShowAllLetters();
    std::int32_t GetOnLettersCount() const;
    std::int32_t GetOffLettersCount() const;
    // Null for an index outside the word.
    LetterCellVC* GetLetterCell(std::int32_t index) const;
    // Picks, uniformly at random, one box that is off and not already chosen by a hint;
    // false (and "All letters is On") when there is none.
    bool WordHaveHidenLetters(std::int32_t& rndIndex) const;
    void SetLettersRaycastTargetEnable(bool enable);
    void ActionsWhenStateChanged();
    // Takes the fills of the current board palette and repaints.
    void ApplyPalette();

    const std::shared_ptr<WordData>& GetWordData() const { return wordData; }
    bool Selected() const { return selected; }
    std::int32_t Id() const { return id; }
    const std::string& Word() const;
    bool AllLettersIsOn() const;
    // The boxes in letter order; valid during the current call.
    std::vector<LetterCellVC*> LettersCells() const;

    void awake() override;

private:
    void LetterInWordStateChanged(LetterCellVC& cell);
    void Clicked();

    std::vector<engine::WeakRef<LetterCellVC>> lettersCells;
    std::shared_ptr<WordData> wordData;
    std::int32_t id = 0;
    bool selected = false;
    std::function<void(WordCellVC&)> selectedCallback_;
    engine::ScopedConnection clickConnection_;
    engine::ScopedConnection lookConnection_;
};

} // namespace game
