/*
 * Lets a hardware keyboard play the board: letters switch tiles on, Backspace gives one back,
 * Space shuffles and Enter submits. update gathers the frame's keys and then applies them in a
 * fixed order, text first and Enter last. refusedInput_ carries a refused word from one frame to a
 * later one, so that the next typed letter starts a new word.
 */
#include "play/GameKeyboardInput.h"

#include "app/DeviceEventsManager.h"
#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "content/GameDataManager.h"
#include "content/Utf8Text.h"
#include "engine/World.h"
#include "play/GameSC.h"
#include "play/LetterCase.h"
#include "ui/PopupsController.h"

namespace game {

bool GameKeyboardInput::BoardTakesInput() const {
    GameSC* sc = gameSC.get();
    if (!sc || !sc->IsReady() || sc->TouchesBlocked()) return false;
    PopupsController* popups = sc->popupsController.get();
    // A scene without a popups controller counts as having no popup open.
    return !popups || !popups->HasActivePopup();
}

void GameKeyboardInput::TypeLetter(std::string_view character) {
    GameSC* sc = gameSC.get();
    GameController* board = sc ? sc->gameController.get() : nullptr;
    LetterRowVC* set = board ? board->bottomLetterRowVC.get() : nullptr;
    if (!set) return;
    GameDataManager* data = GameDataManager::Instance();
    const SystemLanguage language = data ? data->CurrentLanguage() : SystemLanguage::English;
    const std::string letter = LetterCase::ToTileLetter(character, language);
    for (LetterCellVC* cell : set->CellsInDisplayOrder()) {
        // With the same letter on several tiles, one keystroke takes only the first usable one in
        // display order; the return below leaves the others for later keystrokes.
        if (!cell->IsOn() || !cell->EnableSwitchState() || cell->Letter() != letter) continue;
        set->SwitchState(cell->Id());
        return;
    }
}

void GameKeyboardInput::ClearRefusedInput() {
    GameSC* sc = gameSC.get();
    GameController* board = sc ? sc->gameController.get() : nullptr;
    // Only when the input is still the refused word: a tap on the board changed it since.
    if (board && !refusedInput_.empty() && board->CurrentInputLetters() == refusedInput_) board->ResetInput();
    // Forgotten in either case, so the rest of the typed text is added without another reset.
    refusedInput_.clear();
}

void GameKeyboardInput::GiveBackLastLetter() {
    GameSC* sc = gameSC.get();
    GameController* board = sc ? sc->gameController.get() : nullptr;
    LetterRowVC* input = board ? board->topLetterRowVC.get() : nullptr;
    if (!input) return;
    LetterCellVC* last = nullptr;
    // Runs through the whole row without stopping, so the cell kept is the last lit one in display
    // order.
    for (LetterCellVC* cell : input->CellsInDisplayOrder())
        if (cell->IsOn()) last = cell;
    if (last && last->EnableSwitchState()) input->SwitchState(last->Id());
}

void GameKeyboardInput::update() {
    GameSC* sc = gameSC.get();
    if (!sc) return;
    engine::FrameInput& in = engine::World::current().input();
    // Flags rather than counts: two Backspace events within one frame give back one letter.
    bool escape = false, backspace = false, enter = false, space = false;
    for (const engine::KeyEvent& k : in.keyEvents) {
        switch (k.key) {
        case engine::KeyCode::Escape: escape = true; break;
        case engine::KeyCode::Backspace: backspace = true; break;
        case engine::KeyCode::Enter: enter = true; break;
        case engine::KeyCode::Space: space = true; break;
        default: break;
        }
    }
    // The window maps Escape to the back key itself; elsewhere it is raised here.
    if (escape && !in.backKeyDown) DeviceEventsManager::HardwareBackBtnTappedEvent().emit();
    // Comes after the Escape handling, so the back key still works while a popup covers the board.
    if (!BoardTakesInput()) return;
    // Split by character, not by byte, so that a Cyrillic letter, two bytes in UTF-8, reaches
    // TypeLetter whole. Blanks are skipped because Space has its own action below.
    for (const std::string& c : Utf8Text::SplitCharacters(in.text)) {
        if (c == " " || c == "\t" || c == "\n" || c == "\r") continue;
        if (!refusedInput_.empty()) ClearRefusedInput();
        TypeLetter(c);
    }
    if (backspace) {
        // Backspace after a refusal edits the word, so the mark is dropped first; otherwise the
        // next typed letter could still wipe what is left.
        refusedInput_.clear();
        GiveBackLastLetter();
    }
    if (space) sc->ShuffleBtnTapped();
    if (enter && sc->CanSubmit()) {
        GameController* board = sc->gameController.get();
        // Copied before the tap, which may clear the input, to have something to compare with
        // afterwards.
        const std::string submitted = board ? board->CurrentInputLetters() : std::string();
        sc->MonsterBtnTapped();
        // Every verdict but a refusal clears the input.
        board = sc->gameController.get();
        // Unchanged input means the word was refused: it stays visible and is remembered until the
        // next letter or Backspace. An empty submission is not remembered, since empty
        // refusedInput_ stands for none.
        if (board && !submitted.empty() && board->CurrentInputLetters() == submitted) refusedInput_ = submitted;
    }
}

} // namespace game
