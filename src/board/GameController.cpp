/*
 * Keeps the word being typed in step with two letter rows and the list of words, and answers a
 * level's questions about progress, selection and hints. A change in the bottom row is mirrored in
 * the top row by cell Id and the other way round; the input text is then read back from the top
 * row and looked up in wordDataList. Setup has to run first, since it fills that list and connects
 * the handlers. Judging a word is left to the caller, which asks the query methods and then calls
 * ShowInputWord, ShowInputRefused or ShowFeedbackMark. The views are fetched through get() at each
 * use, and a missing one turns the call into a no-op or a neutral result.
 */
#include "board/GameController.h"

#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/WordData.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Image.h"
#include "engine/node/Node.h"
#include "engine/tween/Tween.h"
#include "settings/SettingsManager.h"

#include <cmath>

namespace game {

// Can be called again for the next level: selection and input are cleared before anything is
// built. When a view is missing it returns early, with the new words and letters already stored
// but no row or list set up.
void GameController::Setup(std::vector<std::shared_ptr<WordData>> words, std::vector<std::string> levelLetters) {
    wordDataList = std::move(words);
    letters = std::move(levelLetters);
    selectedWordCellVC.reset();
    selectedWord.reset();
    currentInputWordData.reset();
    currentInputLetters.clear();

    WordsListViewVC* list = wordsListVC.get();
    LetterRowVC* top = topLetterRowVC.get();
    LetterRowVC* bottom = bottomLetterRowVC.get();
    if (!list || !top || !bottom) {
        engine::Log::error("GameController: the word list or a letter row is missing; the board is not built");
        return;
    }
    // Old connections go first, so a second Setup does not leave each handler connected twice.
    listConnections_.clear();
    listConnections_ += list->WordDidSelected.connect(engine::bindWeak(this, &GameController::WordInBoardSelected));
    list->SetupWithAutoSizing(wordDataList);
    // Connected only after the list is built, so letter changes signalled during the building are
    // not passed on. WordDidSelected is connected before it, in time for the automatic selection
    // below.
    listConnections_ += list->LetterInWordDidChangeState.connect(engine::bindWeak(this, &GameController::LetterInWordStateChanged));
    if (SettingsManager* settings = SettingsManager::Instance(); settings && settings->AutoSelectNextWordWithDescription())
        list->SelectFirstNotShowedWord();

    top->SetIgnoringLettersWhenStateIsOff(true);
    // Both rows get the same letters in opposite states: the top starts with all off (nothing
    // typed), the bottom with all on (everything available).
    top->Setup(letters, false, engine::bindWeak(this, &GameController::LetterInTopRowStateChanged));
    bottom->SetupRandomLetter(true);
    bottom->Setup(letters, true, engine::bindWeak(this, &GameController::LetterInBottomRowStateChanged));
}

// The top row is the source of the input text. The first word with equal text wins, guessed or
// not, and no match leaves currentInputWordData null.
void GameController::UpdateCurrentInput() {
    LetterRowVC* top = topLetterRowVC.get();
    currentInputLetters = top ? top->GetWordFromAllIsOnLetters() : std::string();
    currentInputWordData.reset();
    for (auto& w : wordDataList)
        if (w && w->Word() == currentInputLetters) {
            currentInputWordData = w;
            break;
        }
}

void GameController::LetterInBottomRowStateChanged(const std::vector<LetterCellVC*>& cells) {
    LetterRowVC* top = topLetterRowVC.get();
    if (!top) return;
    for (LetterCellVC* cell : cells) {
        if (!cell->IsOn()) {
            // A bottom letter that went off was taken, so it fills the first free place of the top
            // row; letters thus line up in the order they were tapped.
            top->SetOnFirstOffLetterWithCloneState(*cell);
        } else {
            // With this setting on, switching one top letter off would take the later ones with
            // it. Here only the letter given back may leave the input, so it is turned off before
            // the switch.
            top->SetOffAllNextLettersAfterTouched(false);
            top->SwitchState(cell->Id());
        }
    }
    UpdateCurrentInput();
    // Emitted after the update, so listeners get the new text. It goes out once per call, however
    // many cells changed.
    InputWordDidChange.emit(selectedWord, currentInputLetters);
}

void GameController::LetterInTopRowStateChanged(const std::vector<LetterCellVC*>& cells) {
    // Undoes the setting made by the bottom row's handler: a letter touched in the top row gives
    // back the ones after it too.
    if (LetterRowVC* top = topLetterRowVC.get()) top->SetOffAllNextLettersAfterTouched(true);
    if (LetterRowVC* bottom = bottomLetterRowVC.get())
        for (LetterCellVC* cell : cells) bottom->SetOnLetterCell(cell->Id());
    UpdateCurrentInput();
}

void GameController::WordInBoardSelected(WordCellVC& wordCell) {
    // Words are compared by text, not by cell, so selecting the same word again neither logs nor
    // emits.
    if (WordCellVC* selected = selectedWordCellVC.get(); selected && selected->Word() == wordCell.Word()) return;
    engine::Log::message("WordInBoardTouchedOrSelected");
    engine::Log::message("wordCellVC.word = " + wordCell.Word());
    selectedWordCellVC = &wordCell;
    // Cell and data are both stored before the emit, so a listener that queries the controller
    // sees the new selection. The data may be null and is emitted as such.
    selectedWord = wordCell.GetWordData();
    if (selectedWord) selectedWord->SetDescriptionViewed(true);
    WordDidSelected.emit(selectedWord);
}

void GameController::LetterInWordStateChanged(WordCellVC& wordCell, LetterCellVC&) {
    LetterInWordDidChangeState.emit(wordCell.GetWordData());
}

void GameController::ResetInput() {
    if (LetterRowVC* top = topLetterRowVC.get()) top->SetStateAllLetters(false);
    if (LetterRowVC* bottom = bottomLetterRowVC.get()) bottom->SetStateAllLetters(true);
    // Cleared after the rows have changed, so anything their handlers may write to the input on
    // the way is wiped as well.
    currentInputWordData.reset();
    currentInputLetters.clear();
    selectedWord.reset();
    selectedWordCellVC.reset();
    RemoveWordSelection();
}

// Touches the list only; selectedWord and selectedWordCellVC stay as they are unless ResetInput
// has cleared them.
void GameController::RemoveWordSelection() {
    if (WordsListViewVC* list = wordsListVC.get()) list->SelectWordWithoutEvent("");
}

void GameController::ShowInputWord() {
    // The word must be shown before ResetInput, which clears currentInputWordData. Input that
    // matches no word is simply reset.
    if (currentInputWordData)
        if (WordsListViewVC* list = wordsListVC.get()) list->ShowWord(currentInputWordData->Word());
    ResetInput();
}

// Counts only words with a letter still closed; InputWordAlreadyGuessed is its counterpart for
// fully open ones. When both return false, the input is not a word of the level.
bool GameController::InputWordEqualsSomeWord() const {
    for (auto& w : wordDataList)
        if (w && !w->AllLettersIsOn() && w->Word() == currentInputLetters) return true;
    return false;
}

namespace {
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeAmplitude = 22.0f;  // canvas units
constexpr float kTintSeconds = 0.6f;
const engine::Color kRefusedTint = engine::Color::rgba8(240, 120, 110, 200);
} // namespace

// Runs two independent effects: the shake moves the row itself, the tint fades on its child
// "Well". A row without that child still shakes.
void GameController::ShowInputRefused() {
    LetterRowVC* top = topLetterRowVC.get();
    if (!top) return;
    engine::Node& row = top->node();
    // A shake still running ends first, so the pill's place and colour are its own again.
    engine::tweens().kill(row, engine::TweenEnd::Finish);
    const float baseX = row.anchoredPosition().x;
    engine::Node* rowPtr = &row;
    engine::tweens()
        .value(row, 0.0f, 1.0f, kShakeSeconds,
               [rowPtr, baseX](float t) {
                   // Three swings that die away.
                   const float swing = std::sin(t * 6.0f * 3.14159265f) * (1.0f - t) * kShakeAmplitude;
                   // The sine makes three full periods while 1 - t shrinks them. At t = 1/12 the
                   // sine is 1, giving 11/12 * 22, about 20 units; at t = 1 the offset is 0.
                   rowPtr->rect().anchoredPosition.x = baseX + swing;
               })
        .onComplete([rowPtr, baseX] { rowPtr->rect().anchoredPosition.x = baseX; });
    if (engine::Node* well = row.find("Well")) {
        if (auto* image = well->getComponent<engine::Image>()) {
            engine::tweens().kill(*well, engine::TweenEnd::Finish);
            // Read only after the earlier fade has been finished; a colour caught mid-fade would
            // become the one to return to, and the well would stay tinted.
            const engine::Color own = image->color;
            image->color = kRefusedTint;
            engine::tweens().to(*well, engine::TweenProperty::Color, own, kTintSeconds).ease(engine::Ease::InQuad);
        }
    }
}

void GameController::FlashWordCells(const std::string& word) {
    WordsListViewVC* list = wordsListVC.get();
    if (!list) return;
    WordCellVC* cell = nullptr;
    for (auto& [id, c] : list->WordsCells())
        if (c && c->Word() == word) cell = c;
    // The loop above does not stop at a match, so with duplicates the last cell found is the one
    // that flashes.
    if (!cell) return;
    engine::Node& n = cell->node();
    engine::tweens().kill(n, engine::TweenEnd::Finish);
    // Every flash starts from normal size, so quick repeats cannot build on an enlarged cell.
    n.setLocalScale(1.0f);
    engine::tweens()
        .to(n, engine::TweenProperty::LocalScale, engine::Vec3{1.15f, 1.15f, 1}, 0.15f)
        .ease(engine::Ease::OutQuad)
        .loops(4, engine::LoopType::Yoyo);
}

namespace {
constexpr float kMarkSeconds = 1.4f;  // long enough to read, gone before the next word usually
constexpr float kMarkFadeSeconds = 0.25f;
} // namespace

const char* GameController::FeedbackMarkSprite(FeedbackMark mark) {
    switch (mark) {
    case FeedbackMark::Right: return "game/feedback_right";
    case FeedbackMark::Wrong: return "game/feedback_wrong";
    case FeedbackMark::Repeated: return "game/feedback_repeat";
    case FeedbackMark::Bonus: return "game/feedback_bonus";
    }
    // Reached only by a value that matches no case; the result is still a valid sprite name.
    return "game/feedback_right";
}

void GameController::ShowFeedbackMark(FeedbackMark mark) {
    engine::Image* image = feedbackMark.get();
    if (!image) return;
    engine::Node& n = image->node();
    // Dropped rather than finished: the previous mark's pending hide must not take away the new
    // one.
    engine::tweens().kill(n, engine::TweenEnd::Drop);
    image->sprite = FeedbackMarkSprite(mark);
    // An earlier fade may have left the picture partly or wholly transparent.
    image->color.a = 1.0f;
    n.setActive(true);
    n.setLocalScale(0.6f);
    engine::tweens().to(n, engine::TweenProperty::LocalScale, engine::Vec3{1, 1, 1}, 0.22f).ease(engine::Ease::OutBack);
    engine::Node* markNode = &n;
    // The delay counts from the moment the mark appears, alongside the 0.22 s pop: the fade starts
    // at 1.4 s and the node is switched off at about 1.65 s.
    engine::tweens().delayedCall(n, kMarkSeconds, [markNode] {
        engine::tweens()
            .to(*markNode, engine::TweenProperty::Alpha, 0.0f, kMarkFadeSeconds)
            .onComplete([markNode] { markNode->setActive(false); });
    });
}

bool GameController::InputWordAlreadyGuessed() const {
    for (auto& w : wordDataList)
        if (w && w->AllLettersIsOn() && w->Word() == currentInputLetters) return true;
    return false;
}

void GameController::SelectWord(const std::string& word) {
    if (WordsListViewVC* list = wordsListVC.get()) list->SelectWord(word);
}

void GameController::SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty() {
    WordCellVC* selected = selectedWordCellVC.get();
    // An open word that is still selected is kept, and so is any selection while letters are
    // typed, so the player is not moved off a word in progress.
    if ((!selected || selected->AllLettersIsOn()) && currentInputLetters.empty())
        if (WordsListViewVC* list = wordsListVC.get()) list->SelectFirstNotShowedWord();
}

void GameController::TryShuffleLetters() {
    if (LetterRowVC* bottom = bottomLetterRowVC.get()) bottom->TryShuffleLetters();
}

bool GameController::TryShowRandomLetterInSelectedWord(LetterCellVC*& letterCellVC) {
    letterCellVC = nullptr;
    WordCellVC* selected = selectedWordCellVC.get();
    if (!selected) return false;
    return TryShowRandomLetterInWord(selected, letterCellVC);
}

bool GameController::TryShowRandomLetterInWord(WordCellVC* wordCell, LetterCellVC*& letterCellVC) {
    letterCellVC = nullptr;
    if (!wordCell) return false;
    std::int32_t index = 0;
    // The call also fills index with the position of the box to open.
    if (!wordCell->WordHaveHidenLetters(index)) return false;
    LetterCellVC* box = wordCell->GetLetterCell(index);
    if (!box) {
        engine::Log::error("GameController: the word " + wordCell->Word() + " has no letter box " + std::to_string(index));
        return false;
    }
    box->SetWillOpen();
    // The box is marked and the list updated before the caller receives it through letterCellVC,
    // which stays null on every failing path.
    if (WordsListViewVC* list = wordsListVC.get()) list->UpdateView();
    letterCellVC = box;
    return true;
}

// On false, wordCellVC may still be set: a word was found but gave no letter. Only the return
// value tells success.
bool GameController::TryShowRandomLetterInRandomWord(WordCellVC*& wordCellVC, LetterCellVC*& letterCellVC) {
    letterCellVC = nullptr;
    WordsListViewVC* list = wordsListVC.get();
    wordCellVC = list ? list->GetRandomNotGuessedWord() : nullptr;
    if (!wordCellVC) return false;
    return TryShowRandomLetterInWord(wordCellVC, letterCellVC);
}

std::int32_t GameController::GetGuessedWordsPercent() const {
    // A level without words has nothing left to find.
    if (wordDataList.empty()) return 100;
    const float guessed = static_cast<float>(GetGuessedWordsCount());
    const float total = static_cast<float>(wordDataList.size());
    // Single precision on purpose: 3 / 5 * 100 is a hair above 60 there, so it gives 61.
    const float percent = guessed / total * 100.0f;
    // Rounded up, so one word of three (33.3) gives 34 and already meets a threshold of 34.
    return static_cast<std::int32_t>(std::ceil(percent));
}

bool GameController::GuessedWordsCountMoreThanOrEqualsPercentOfAllWords(std::int32_t percent) const {
    return GetGuessedWordsPercent() >= percent;
}

// Counted from the list's cells, not from wordDataList, so without a list the count is 0 and every
// word counts as not guessed.
std::int32_t GameController::GetGuessedWordsCount() const {
    WordsListViewVC* list = wordsListVC.get();
    return list ? static_cast<std::int32_t>(list->GetShowedWordCells().size()) : 0;
}

std::int32_t GameController::GetNotGuessedWordsCount() const {
    return static_cast<std::int32_t>(wordDataList.size()) - GetGuessedWordsCount();
}

std::int32_t GameController::GetNotShowedLettersCount() const {
    WordsListViewVC* list = wordsListVC.get();
    return list ? list->GetNotShowedLettersCount() : 0;
}

WordCellVC* GameController::GetFirstNotGuessedWord() const {
    WordsListViewVC* list = wordsListVC.get();
    return list ? list->GetFirstNotGuessedWord() : nullptr;
}

// Searches unguessed cells only; a word already guessed gives null, just like an unknown one.
WordCellVC* GameController::GetWordCellVC(const std::string& word) const {
    WordsListViewVC* list = wordsListVC.get();
    if (!list) return nullptr;
    for (WordCellVC* cell : list->GetNotGuessedWordVCs())
        if (cell->Word() == word) return cell;
    return nullptr;
}

// False when nothing is selected, so false alone does not mean that a word is waiting to be
// solved.
bool GameController::SelectedWordIsGuessed() const {
    WordCellVC* selected = selectedWordCellVC.get();
    return selected && selected->AllLettersIsOn();
}

} // namespace game
