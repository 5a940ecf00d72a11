/*
 * Runs one level on the word board. start() picks the level, makes a fresh progress record and
 * gives its word list to the board; the button handlers then work through the GameController.
 * Letter states live in that record, so a hint is written there before the cell is redrawn, and
 * UpdateView() reads the count back from the board. Board, labels and buttons are weak references
 * that are checked before use.
 */
#include "dev/BoardSceneSC.h"

#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/WordCellVC.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LetterData.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "core/SceneParameters.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Label.h"
#include "engine/node/Layout.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "progress/ProgressRecords.h"

#include <string>

namespace game {
namespace {

// The level shown when the packaged content has none (a build without content).
std::shared_ptr<const LevelData> builtInLevel() {
    // The words need no more than the eight letters given: LOOM uses both Os, BLOOMING takes them
    // all.
    return std::make_shared<const LevelData>(0, SystemLanguage::English, 1, 1,
                                             std::vector<std::string>{"B", "L", "O", "O", "M", "I", "N", "G"},
                                             std::vector<std::string>{"BIN", "LOG", "BOIL", "LOOM", "BLOOM", "BLOOMING"});
}

// Tries the level asked for, then pack 1 level 1, then the built-in one, so the result is not null
// and start() may dereference it.
std::shared_ptr<const LevelData> levelToShow(std::int32_t packNumber, std::int32_t levelNumber) {
    auto content = GameDataManager::GenerateGameDataForLanguageId(SystemLanguage::English);
    std::shared_ptr<const LevelData> level = content ? content->GetLevelData(packNumber, levelNumber) : nullptr;
    // Asking again is pointless when 1-1 itself was the request or there is no content.
    if (!level && content && (packNumber != 1 || levelNumber != 1)) {
        engine::Log::error("BoardScene: no English level " + std::to_string(packNumber) + "-" + std::to_string(levelNumber) +
                           "; showing pack 1 level 1");
        level = content->GetLevelData(1, 1);
    }
    if (!level) {
        engine::Log::error("BoardScene: the packaged English content has no levels; showing a built-in level");
        level = builtInLevel();
    }
    return level;
}

} // namespace

void BoardSceneSC::start() {
    std::int32_t packNumber = 1, levelNumber = 1;
    if (SceneParameterSlots::game) {
        packNumber = SceneParameterSlots::game->packNumber;
        levelNumber = SceneParameterSlots::game->levelNumber;
        // Emptied once read, so a later scene does not take this level for its own.
        SceneParameterSlots::game.reset();
    }
    levelData = levelToShow(packNumber, levelNumber);
    levelProgress = std::make_shared<LevelProgressData>();
    levelProgress->FillDataFromLevelDataWithLetterStates(*levelData, false);

    auto& words = levelProgress->wordDataList;
    // The code below uses indices 0 to 2; a level with fewer than three words gets nothing opened
    // here.
    if (openSomeWords && words.size() >= 3) {
        // Found words and a hint letter, written into the record the board then opens.
        words[0]->SetStateAllLetters(true);
        words[2]->SetStateAllLetters(true);
        if (!words[1]->Letters().empty()) words[1]->Letters().front()->SetState(true);
    }

    GameController* board = gameController.get();
    // The level and its record are already set at this point, but the buttons stay unconnected and
    // the title unchanged.
    if (!board) {
        engine::Log::error("BoardScene: no board");
        return;
    }
    // Sizes come from the laid-out rectangles.
    engine::forceLayout(board->node());
    board->Setup(words, levelData->Letters());
    board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();

    // A missing button is simply left out; connections_ keeps the connections of the others.
    if (auto* b = shuffleButton.get()) connections_ += b->onClick.connect(engine::bindWeak(this, &BoardSceneSC::ShuffleBtnTapped));
    if (auto* b = checkButton.get()) connections_ += b->onClick.connect(engine::bindWeak(this, &BoardSceneSC::CheckBtnTapped));
    if (auto* b = hintButton.get()) connections_ += b->onClick.connect(engine::bindWeak(this, &BoardSceneSC::HintBtnTapped));
    if (auto* l = titleLabel.get()) l->setText("Level " + std::to_string(levelData->LevelNumber()));
    UpdateView();
}

void BoardSceneSC::UpdateView() {
    GameController* board = gameController.get();
    // levelData is null until start() has run.
    if (!board || !levelData) return;
    if (auto* l = progressLabel.get())
        l->setText("Pack " + std::to_string(levelData->PackNumber()) + "  \u00B7  " + std::to_string(board->GetGuessedWordsCount()) +
                   " of " + std::to_string(board->WordDataList().size()) + " words");
}

void BoardSceneSC::ShuffleBtnTapped() {
    // No UpdateView() is needed: the label shows the pack and word counts, not the order of the
    // letters.
    if (GameController* board = gameController.get()) board->TryShuffleLetters();
}

void BoardSceneSC::CheckBtnTapped() {
    GameController* board = gameController.get();
    // At 100 percent no word is left to find.
    if (!board || board->GetGuessedWordsPercent() >= 100) return;
    if (board->InputWordEqualsSomeWord()) {
        // Logged before ShowInputWord(), while the input is still the word that matched.
        engine::Log::message("BoardScene: found " + board->CurrentInputLetters());
        board->ShowInputWord();
        board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    } else if (board->InputWordAlreadyGuessed()) {
        board->ResetInput();
        board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    }
    UpdateView();
}

void BoardSceneSC::HintBtnTapped() {
    GameController* board = gameController.get();
    if (!board) return;
    LetterCellVC* letter = nullptr;
    WordCellVC* word = nullptr;
    // The && tries a random word only if the selected one yields no letter; when both fail the tap
    // does nothing.
    if (!board->TryShowRandomLetterInSelectedWord(letter) && !board->TryShowRandomLetterInRandomWord(word, letter)) return;
    // The callback runs 0.35 seconds later, when the cell or the scene may be gone, so it holds
    // weak references and checks them.
    engine::WeakRef<LetterCellVC> chosen(letter);
    engine::WeakRef<BoardSceneSC> self(this);
    engine::tweens().delayedCall(node(), 0.35f, [chosen, self] {
        LetterCellVC* box = chosen.get();
        BoardSceneSC* scene = self.get();
        if (!box || !scene || !box->GetLetterData()) return;
        // The state comes first because the redraw, the choice of the next word and the progress
        // text that follow should all see the opened letter.
        box->GetLetterData()->SetState(true);
        if (engine::Node* wordNode = box->node().parent())
            if (auto* cell = wordNode->getComponent<WordCellVC>()) cell->UpdateView();
        if (GameController* b = scene->gameController.get()) b->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
        scene->UpdateView();
    });
}

} // namespace game
