/*
 * Builds a word's row of letter boxes and keeps their fills in step with the word's state. Setup
 * makes the boxes and ends in ApplyPalette, which copies the current palette and passes on to
 * ActionsWhenStateChanged, where each box's fill is chosen. Selection, a switched letter and a
 * change of look all end in that same repaint. The boxes are held weakly, so the loops go through
 * LettersCells(), which leaves out those already gone.
 */
#include "board/WordCellVC.h"

#include "board/LetterCellVC.h"
#include "content/LetterData.h"
#include "content/WordData.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/node/Button.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "settings/BoardPalette.h"
#include "settings/ThemeManager.h"
#include "services/ScreenReader.h"

namespace game {

// A change of look before the first Setup is harmless: there are no boxes to paint, and
// AllLettersIsOn() copes with a missing word.
void WordCellVC::awake() { lookConnection_ = ThemeManager::Changed().connect(engine::bindWeak(this, &WordCellVC::ApplyPalette)); }

void WordCellVC::Setup(std::int32_t cellId, std::shared_ptr<WordData> data, float letterCellSize, float cellsSpacing,
                       bool isSelected, std::function<void(WordCellVC&)> callback) {
    // The node tree owns the boxes, so clearing the list alone would leave the old ones in the
    // row.
    for (auto& c : lettersCells)
        if (LetterCellVC* cell = c.get()) cell->node().destroy();
    lettersCells.clear();
    if (!data) {
        engine::Log::error("WordCellVC: Setup without a word; the cell stays empty");
        // An empty word stands in for null because wordData is dereferenced below; the row then
        // gets no boxes and zero width.
        data = std::make_shared<WordData>(std::vector<std::shared_ptr<LetterData>>{});
    }
    id = cellId;
    wordData = std::move(data);
    // Focused, the row says its length and the letters shown, never the hidden ones.
    if (engine::Button* b = btn.get()) {
        // Held weakly, so the label function does not keep a replaced word alive; it gives an
        // empty label once the word is gone.
        std::weak_ptr<WordData> word = wordData;
        ScreenReader::SpeakAs(b->node(), [word] {
            std::shared_ptr<WordData> w = word.lock();
            return w ? ScreenReader::RowLabel(*w) : std::string();
        });
    }
    selected = isSelected;
    selectedCallback_ = std::move(callback);
    if (auto* group = horizontalLayoutGroup.get()) group->spacing = cellsSpacing;

    if (letterCellTemplate) {
        const auto& letters = wordData->Letters();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            engine::Node& boxNode = letterCellTemplate(node());
            auto* box = boxNode.getComponent<LetterCellVC>();
            if (!box) {
                engine::Log::error("WordCellVC: the letter box template built no LetterCellVC");
                boxNode.destroy();
                continue;
            }
            const bool on = letters[i] && letters[i]->IsOn();
            box->Setup(static_cast<std::int32_t>(i), letters[i], on, letterCellSize, engine::bindWeak(this, &WordCellVC::LetterInWordStateChanged));
            box->SetRaycastTargetEnable(false);
            lettersCells.emplace_back(box);
        }
    } else {
        engine::Log::error("WordCellVC: no letter box template");
    }
    const float n = static_cast<float>(lettersCells.size());
    // Five boxes of 60 with spacing 4 give 5 * 60 + 4 * 4 = 316 by 60. Without the test for zero,
    // an empty row would get a width of minus one spacing.
    node().rect().sizeDelta = {n > 0 ? n * letterCellSize + (n - 1) * cellsSpacing : 0.0f, letterCellSize};

    clickConnection_.disconnect();
    if (auto* b = btn.get()) clickConnection_ = b->onClick.connect(engine::bindWeak(this, &WordCellVC::Clicked));
    // Comes last because it paints the boxes just built, using the selection stored above.
    ApplyPalette();
}

void WordCellVC::ApplyPalette() {
    const BoardColours p = BoardPalette::Current();
    lettersImagesSelectedColor = p.selected;
    lettersImagesDeselectedColor = p.closed;
    lettersImagesHintedColor = p.hinted;
    for (LetterCellVC* cell : LettersCells()) {
        cell->bgImageOnColor = p.found;
        cell->bgImageOffColor = p.closed;
        if (auto* bg = cell->bgImage.get()) bg->colourAsIs = p.drawnAsIs;
    }
    ActionsWhenStateChanged();
}

void WordCellVC::Clicked() {
    // Calls a copy, since the callback may run Setup on this cell and replace selectedCallback_
    // during the call. An unset callback is skipped.
    if (auto callback = selectedCallback_) callback(*this);
}

void WordCellVC::LetterInWordStateChanged(LetterCellVC& cell) {
    // Repaints before the signal, so listeners find the row already in its new colours.
    ActionsWhenStateChanged();
    LetterInWordDidChangeState.emit(*this, cell);
}

std::vector<LetterCellVC*> WordCellVC::LettersCells() const {
    std::vector<LetterCellVC*> out;
    for (auto& c : lettersCells)
        if (LetterCellVC* cell = c.get()) out.push_back(cell);
    return out;
}

const std::string& WordCellVC::Word() const {
    // Static, so the returned reference stays valid when there is no word.
    static const std::string empty;
    return wordData ? wordData->Word() : empty;
}

bool WordCellVC::AllLettersIsOn() const { return !wordData || wordData->AllLettersIsOn(); }

void WordCellVC::Select(bool select) {
    if (selected == select) return;
    selected = select;
    ActionsWhenStateChanged();
}

void WordCellVC::UpdateView() {
    for (LetterCellVC* cell : LettersCells()) cell->UpdateView();
    ActionsWhenStateChanged();
}

void WordCellVC::ShowAllLetters() {
    for (LetterCellVC* cell : LettersCells()) cell->SetState(true);
    // A single repaint after the loop, once the last box has switched, as the fills depend on the
    // whole word.
    ActionsWhenStateChanged();
}

std::int32_t WordCellVC::GetOnLettersCount() const {
    std::int32_t n = 0;
    for (LetterCellVC* cell : LettersCells())
        if (cell->IsOn()) ++n;
    return n;
}

std::int32_t WordCellVC::GetOffLettersCount() const {
    return static_cast<std::int32_t>(LettersCells().size()) - GetOnLettersCount();
}

LetterCellVC* WordCellVC::GetLetterCell(std::int32_t index) const {
    // The negative test comes first because the cast would turn -1 into a huge index. A box
    // already destroyed also gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= lettersCells.size()) return nullptr;
    return lettersCells[static_cast<std::size_t>(index)].get();
}

bool WordCellVC::WordHaveHidenLetters(std::int32_t& rndIndex) const {
    std::vector<LetterCellVC*> candidates;
    for (LetterCellVC* cell : LettersCells())
        if (!cell->IsOn() && !cell->WillOn()) candidates.push_back(cell);
    if (candidates.empty()) {
        engine::Log::message("All letters is On");
        return false;
    }
    LetterCellVC* pick = candidates[static_cast<std::size_t>(engine::Random::shared().range(0, static_cast<int>(candidates.size())))];
    // The letter's own index is preferred, with the box's id as the fallback when it has no
    // letter. On a false return rndIndex is left untouched.
    rndIndex = pick->GetLetterData() ? pick->GetLetterData()->Index() : pick->Id();
    return true;
}

void WordCellVC::SetLettersRaycastTargetEnable(bool enable) {
    for (LetterCellVC* cell : LettersCells()) cell->SetRaycastTargetEnable(enable);
}

// Selection wins over the other fills. In an unselected word of four letters with two open, the
// open boxes get the hinted fill and the closed ones the deselected fill; once all four are open,
// each keeps its "on" fill.
void WordCellVC::ActionsWhenStateChanged() {
    const bool found = AllLettersIsOn();
    for (LetterCellVC* cell : LettersCells()) {
        if (selected) cell->SetBGColor(lettersImagesSelectedColor);
        else if (!cell->IsOn()) cell->SetBGColor(lettersImagesDeselectedColor);
        else {
            // Must run before the hinted fill, which then replaces the background it set.
            cell->ChangeColorsToOn();
            if (!found) cell->SetBGColor(lettersImagesHintedColor);
        }
    }
}

} // namespace game
