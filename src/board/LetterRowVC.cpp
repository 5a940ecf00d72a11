/*
 * Builds a row of letter cells from a letter set, tracks which letters are on, reports taps to one
 * callback and shuffles the cells. Two orders run side by side: letterCells keeps creation order,
 * which id lookups and the switching off of later letters use, while the children of lettersParent
 * give the display order, which words and positions use. Both Setup overloads end in Build, which
 * must run before the other operations have cells to work on. TryShuffleLetters hands a
 * permutation to an animation, and ShuffleFinished applies it to the real nodes and reopens the
 * row.
 */
#include "board/LetterRowVC.h"

#include "board/LetterCellVC.h"
#include "board/ShuffleObjectsAC.h"
#include "content/LetterData.h"
#include "core/Utils.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "settings/BoardPalette.h"
#include "settings/SoundConfig.h"
#include "settings/SoundsManager.h"

#include <algorithm>

namespace game {
namespace {
// Used only to report an unexpected count; the layout below works from the actual number of
// letters.
constexpr std::size_t c_lettersCount = 8;

// True when p holds each index from 0 to n - 1 exactly once. For n = 3, {2, 0, 1} passes and {0,
// 0, 2} fails at the second 0. An empty p passes for n = 0. The shuffles index with these values
// unchecked, so they rely on this test.
bool isPermutation(const std::vector<std::int32_t>& p, std::size_t n) {
    if (p.size() != n) return false;
    std::vector<bool> seen(n, false);
    for (std::int32_t v : p) {
        // The negative test comes first, so the cast and the lookup in seen only get values within
        // range.
        if (v < 0 || static_cast<std::size_t>(v) >= n || seen[static_cast<std::size_t>(v)]) return false;
        seen[static_cast<std::size_t>(v)] = true;
    }
    return true;
}
} // namespace

void LetterRowVC::Setup(const std::vector<std::string>& letters, bool allLettersIsOn,
                        std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback) {
    Build(letters, std::vector<bool>(letters.size(), allLettersIsOn), std::move(changeStateCallback));
}

void LetterRowVC::Setup(const std::vector<std::string>& letters, const std::vector<bool>& lettersSelectionStates,
                        std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback) {
    std::vector<bool> states = lettersSelectionStates;
    if (states.size() != letters.size()) {
        engine::Log::error("LetterRowVC: " + std::to_string(states.size()) + " states for " +
                           std::to_string(letters.size()) + " letters; missing ones are off");
        // Also cuts a list that is too long. With 3 states for 8 letters, letters 3 to 7 start
        // off; with 10 states the last two are dropped.
        states.resize(letters.size(), false);
    }
    Build(letters, states, std::move(changeStateCallback));
}

void LetterRowVC::Build(const std::vector<std::string>& letters, const std::vector<bool>& states,
                        std::function<void(const std::vector<LetterCellVC*>&)> changeStateCallback) {
    // Cleared first, so the previous owner's callback hears nothing while old cells go and new
    // ones are set up.
    LetterCellsDidChangeState = nullptr;
    for (auto& c : letterCells)
        if (LetterCellVC* cell = c.get()) cell->node().destroy();
    letterCells.clear();
    // Marks a shuffle still in flight as belonging to an earlier set; ShuffleFinished compares
    // this number before it reorders anything.
    ++setupRun_;
    canTryShuffleLetters = true;

    engine::Node* parent = lettersParent.get();
    if (!parent || !letterCellTemplate) {
        engine::Log::error("LetterRowVC: no letters parent or cell template; the row stays empty");
        // The callback is kept even though no cells were built.
        LetterCellsDidChangeState = std::move(changeStateCallback);
        return;
    }
    parent->setActive(true);
    const std::size_t n = letters.size();
    if (n != c_lettersCount)
        engine::Log::error("LetterRowVC: a letter set of " + std::to_string(n) + " letters; the row is built for " +
                           std::to_string(c_lettersCount));
    // With no letters, n - 1 would wrap around as an unsigned value and the division would be by
    // zero.
    if (n > 0) {
        float spacing = 0, padding = 0;
        if (auto* group = horizontalLayoutGroup.get()) {
            spacing = group->spacing;
            padding = static_cast<float>(group->padding.left + group->padding.right);
        }
        // For example, width 1000, spacing 8, padding 24 in total and 8 letters give (1000 - (56 +
        // 24)) / 8 = 115 per cell.
        const float width = parent->ownRect().width;
        // n square cells with n - 1 gaps fill the row (0.125 of the rest for eight).
        letterCellSize = (width - (spacing * static_cast<float>(n - 1) + padding)) / static_cast<float>(n);
        if (letterCellSize <= 0) {
            engine::Log::error("LetterRowVC: the row is too narrow for its letters (" + std::to_string(width) + ")");
            letterCellSize = 0;
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        engine::Node& cellNode = letterCellTemplate(*parent);
        auto* cell = cellNode.getComponent<LetterCellVC>();
        if (!cell) {
            engine::Log::error("LetterRowVC: the cell template built no LetterCellVC");
            cellNode.destroy();
            // Later cells still take their letter's index as id, so a skipped cell leaves a gap in
            // the ids.
            continue;
        }
        cell->setIgnoreLayoutWhenStateIsOff = setIgnoreLayoutWhenStateIsOff;
        const auto index = static_cast<std::int32_t>(i);
        auto letterData = std::make_shared<LetterData>(letters[i], states[i], index);
        if (tilesFromBoardPalette) PaintTile(*cell);
        cell->Setup(index, letterData, states[i], letterCellSize, engine::bindWeak(this, &LetterRowVC::LetterCellChangeState));
        letterCells.emplace_back(cell);
    }
    // Changes only the display order; ids and letterCells still follow the order of the letters
    // passed in.
    if (randomSetupLetters) ShuffleLetters();
    LetterCellsDidChangeState = std::move(changeStateCallback);
}

void LetterRowVC::awake() {
    lookConnection_ = ThemeManager::Changed().connect(engine::bindWeak(this, &LetterRowVC::PaintTiles));
}

// PaintTile only stores the colours in the cell, so the on or off look is applied again here for
// the new ones to show.
void LetterRowVC::PaintTiles() {
    if (!tilesFromBoardPalette) return;
    for (LetterCellVC* cell : LetterCells()) {
        PaintTile(*cell);
        if (cell->IsOn()) cell->ChangeColorsToOn();
        else cell->ChangeColorsToOff();
    }
}

void LetterRowVC::PaintTile(LetterCellVC& cell) const {
    const BoardColours p = BoardPalette::Current();
    // A picked letter leaves a faint tile behind.
    cell.bgImageOnColor = p.tile;
    cell.bgImageOffColor = p.tile.withAlpha(0.32f);
    if (auto* bg = cell.bgImage.get()) bg->colourAsIs = p.drawnAsIs;
}

// Cells that no longer exist are left out, so a position in the result need not equal a cell's id.
std::vector<LetterCellVC*> LetterRowVC::LetterCells() const {
    std::vector<LetterCellVC*> out;
    for (auto& c : letterCells)
        if (LetterCellVC* cell = c.get()) out.push_back(cell);
    return out;
}

// Returns the children of lettersParent whether or not they are letter cells. Nodes already marked
// for destruction are skipped, so cells dropped by a new Setup don't take up display positions.
std::vector<engine::Node*> LetterRowVC::DisplayNodes() const {
    std::vector<engine::Node*> out;
    if (engine::Node* parent = lettersParent.get())
        for (auto& c : parent->children())
            if (!c->destroyRequested()) out.push_back(c.get());
    return out;
}

std::vector<LetterCellVC*> LetterRowVC::CellsInDisplayOrder() const {
    std::vector<LetterCellVC*> out;
    for (engine::Node* n : DisplayNodes())
        if (auto* cell = n->getComponent<LetterCellVC>()) out.push_back(cell);
    return out;
}

// Ids can repeat, since SetOnFirstOffLetterWithCloneState gives a cell its source's id; the
// earliest created match wins. Returns null when there is none, and the callers then do nothing.
LetterCellVC* LetterRowVC::FirstWithId(std::int32_t cellId) const {
    for (auto& c : letterCells)
        if (LetterCellVC* cell = c.get(); cell && cell->Id() == cellId) return cell;
    return nullptr;
}

void LetterRowVC::SetOnLetterCell(std::int32_t cellId) {
    if (LetterCellVC* cell = FirstWithId(cellId)) cell->SetState(true);
}

void LetterRowVC::SwitchState(std::int32_t letterId) {
    if (LetterCellVC* cell = FirstWithId(letterId)) cell->SwitchState();
}

void LetterRowVC::SetStateAllLetters(bool isOn) {
    for (LetterCellVC* cell : LetterCells())
        if (cell->IsOn() != isOn) cell->SetState(isOn);
}

void LetterRowVC::SetOnFirstOffLetterWithCloneState(const LetterCellVC& source) {
    for (LetterCellVC* cell : LetterCells()) {
        if (cell->IsOn()) continue;
        // The newly lit letter joins the word at its right end. letterCells is not reordered, so
        // the next search for a free cell still runs in creation order.
        cell->node().setAsLastSibling();
        // A separate LetterData, so the two cells don't share one object; a source without data
        // yields an empty letter.
        auto copy = std::make_shared<LetterData>(source.GetLetterData() ? *source.GetLetterData() : LetterData("", true, 0));
        cell->Setup(source.Id(), std::move(copy), true, letterCellSize, engine::bindWeak(this, &LetterRowVC::LetterCellChangeState));
        return;
    }
    engine::Log::error("LetterRowVC: no free cell for the letter " + source.Letter());
}

void LetterRowVC::SetEnableSwitchState(bool enableSwitchState) {
    for (LetterCellVC* cell : CellsInDisplayOrder()) cell->SetEnableSwitchState(enableSwitchState);
}

// Handler given to each cell at its Setup. The reported list starts with the tapped cell, followed
// by those switched off because of it. With cells 0 to 3 on and the option set, a tap on 1 reports
// 1, 2 and 3 and leaves 0 on.
void LetterRowVC::LetterCellChangeState(LetterCellVC& cell) {
    std::vector<LetterCellVC*> changed{&cell};
    if (setOffAllNextLettersAfterTouched) {
        // "Later" means later in creation order, not further right on the screen.
        const auto cells = LetterCells();
        auto at = std::find(cells.begin(), cells.end(), &cell);
        // The later cells: the tapped one has switched already.
        if (at != cells.end())
            for (auto it = at + 1; it != cells.end(); ++it)
                if ((*it)->IsOn()) {
                    (*it)->SetState(false);
                    changed.push_back(*it);
                }
    }
    // Calls a copy, because the callback may run Setup again, which clears the member while the
    // function is still executing.
    if (auto callback = LetterCellsDidChangeState) callback(changed);
}

// Sending the cells to the end one by one in the order of p leaves them displayed in exactly that
// order: A B C with p = {2, 0, 1} becomes C A B.
void LetterRowVC::ShuffleLetters() {
    const auto cells = LetterCells();
    const auto p = Utils::GenerateSequenceOfRandomNumbers(0, static_cast<std::int32_t>(cells.size()));
    if (!isPermutation(p, cells.size())) return;
    for (std::int32_t k : p) cells[static_cast<std::size_t>(k)]->node().setAsLastSibling();
}

void LetterRowVC::TryShuffleLetters() {
    if (!canTryShuffleLetters) return;
    // Cleared before the signal, so a listener that asks for another shuffle is ignored.
    canTryShuffleLetters = false;
    LettersWillShuffle.emit();

    for (LetterCellVC* cell : CellsInDisplayOrder()) {
        cell->ScaleTo(1.0f, 0.0f);
        cell->SetRaycastTargetEnable(false);
    }
    // Drawn over all display nodes, not just the cells, because ShuffleFinished applies p to that
    // same list.
    const auto p = Utils::GenerateSequenceOfRandomNumbers(0, static_cast<std::int32_t>(DisplayNodes().size()));

    // The animation may outlive the row, so the callback holds a weak reference and does nothing
    // once the row is gone.
    engine::WeakRef<LetterRowVC> self(this);
    const int run = setupRun_;
    auto finished = [self, p, run] {
        if (auto* row = self.get()) row->ShuffleFinished(p, run);
    };
    engine::Node* parent = lettersParent.get();
    ShuffleObjectsAC* animation = nullptr;
    if (shuffleObjectsAC && parent) {
        engine::Node& n = shuffleObjectsAC(node());
        animation = n.getComponent<ShuffleObjectsAC>();
        // A prefab that builds something else is removed, and the shuffle falls through to the
        // immediate path.
        if (!animation) n.destroy();
    }
    if (!animation) {
        engine::Log::error("LetterRowVC: no shuffle animation; the letters change places at once");
        // Goes through the same finish step as the animation, so taps and the shuffle flag come
        // back here too.
        finished();
        return;
    }
    animation->Setup(*parent, p, {ShuffleObjectsAC::KindOf<LetterCellVC>(), ShuffleObjectsAC::KindOf<engine::Button>()})
        .Play(std::move(finished));
    PlayShuffleSound();
}

void LetterRowVC::ShuffleFinished(const std::vector<std::int32_t>& p, int run) {
    // A shuffle that outlived a new Setup must not reorder the new cells.
    if (run == setupRun_) {
        const auto nodes = DisplayNodes();
        // The children may have changed during the animation. If p has 8 entries and 7 nodes
        // remain, the order is left alone.
        if (isPermutation(p, nodes.size()))
            for (std::int32_t k : p) nodes[static_cast<std::size_t>(k)]->setAsLastSibling();
    }
    // Done even when the order was not applied; otherwise the letters would stay untappable and
    // further shuffles would be refused.
    for (LetterCellVC* cell : LetterCells()) cell->SetRaycastTargetEnable(true);
    if (engine::Node* parent = lettersParent.get()) parent->setActive(true);
    canTryShuffleLetters = true;
}

// Sound is optional: a missing name, manager, configuration or clip ends this quietly, and the
// shuffle goes on without it.
void LetterRowVC::PlayShuffleSound() {
    if (shuffleLettersSfx.empty()) return;
    SoundsManager* sounds = SoundsManager::Instance();
    if (!sounds) return;
    auto config = ImprovedSoundConfig::Load(shuffleLettersSfx);
    if (!config || config->audioClips.empty()) return;
    SoundManagerExtension::PlaySoundEffect(sounds, config->audioClips.front(), false, config->volume, true, false,
                                           std::nullopt);
}

// childIndex is a display position, not a cell id, so the same index can give another letter's
// rectangle after a shuffle.
engine::Rect LetterRowVC::GetLetter(std::int32_t childIndex) const {
    const auto nodes = DisplayNodes();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= nodes.size()) return {};
    return nodes[static_cast<std::size_t>(childIndex)]->worldRect();
}

// Reads left to right and skips letters that are off or whose node is inactive: C on, A off, T on
// gives "CT". With none on, the word is empty.
std::string LetterRowVC::GetWordFromAllIsOnLetters() const {
    std::string word;
    for (LetterCellVC* cell : CellsInDisplayOrder())
        if (cell->IsOn() && cell->node().activeSelf()) word += cell->Letter();
    return word;
}

} // namespace game
