// The word board played as a player plays it: taps on the letter set, the input row and the
// word list, through the event system.
#include "BoardFixture.h"

#include "content/GameData.h"
#include "content/LevelData.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"

#include <algorithm>

using namespace board_test;
using engine::Log;
using engine::LogLevel;

namespace {

// Eight different letters, so a letter names exactly one button. BAT, TAB, BEAR, STONE and SEA can
// each be spelled from them without using a button twice.
const std::vector<std::string> kLetters{"B", "A", "T", "S", "E", "O", "R", "N"};

// Records what the board reports: inputs gets the whole input after each reported change, selected
// the word of each reported selection.
class GameControllerTest : public BoardTest {
protected:
    // The base SetUp has to run first, because board is dereferenced right after it. The listeners
    // are in place before a test calls setup(), so an event raised while the board is being filled
    // would be recorded as well.
    void SetUp() override {
        BoardTest::SetUp();
        inputChanges_ += board->InputWordDidChange.connect(
            [this](std::shared_ptr<game::WordData>, const std::string& input) { inputs.push_back(input); });
        inputChanges_ += board->WordDidSelected.connect(
            [this](std::shared_ptr<game::WordData> w) { selected.push_back(w ? w->Word() : "<none>"); });
    }
    // Gives the letters whose buttons are off, which are the ones now in the input. They are
    // sorted so that expectations do not depend on the display order, and equal letters are listed
    // once per button.
    std::vector<std::string> offLettersOfSet() {
        std::vector<std::string> off;
        for (game::LetterCellVC* c : letterSet().LetterCells())
            if (!c->IsOn()) off.push_back(c->Letter());
        std::sort(off.begin(), off.end());
        return off;
    }

    std::vector<std::string> inputs;
    std::vector<std::string> selected;
    // Holds the selection connection as well as the input one. It is declared after the two
    // vectors the listeners write to, so it is destroyed before them.
    engine::ConnectionList inputChanges_;
};

} // namespace

TEST_F(GameControllerTest, PickingLettersBuildsTheInputLeftToRightAndTappingOneGivesBackItAndTheLaterOnes) {
    setup(words({"BAT", "TAB", "BEAR", "STONE"}), kLetters);
    // The input row has one cell for each of the eight letters in the set, although the longest
    // word, STONE, needs only five.
    ASSERT_EQ(input().LetterCells().size(), 8u);
    EXPECT_EQ(shownInput(), "");

    tapLetter("B");
    tapLetter("A");
    tapLetter("T");
    EXPECT_EQ(board->CurrentInputLetters(), "BAT");
    EXPECT_EQ(shownInput(), "BAT");
    EXPECT_EQ(inputs, (std::vector<std::string>{"B", "BA", "BAT"}));
    // The word data is set only while the input spells a word of the level; once the input is cut
    // back to B below, it is null again.
    ASSERT_TRUE(board->CurrentInputWordData());
    EXPECT_EQ(board->CurrentInputWordData()->Word(), "BAT");
    EXPECT_EQ(offLettersOfSet(), (std::vector<std::string>{"A", "B", "T"}));
    // Picked letters stay in the set, faded and not pickable again.
    app.tap(setCell("A")->node());
    EXPECT_EQ(board->CurrentInputLetters(), "BAT");

    // A is at index 1 of BAT, so the input is cut to its first letter: A and T both go back to the
    // set and only B stays off.
    tapInput("A");
    EXPECT_EQ(board->CurrentInputLetters(), "B");
    EXPECT_EQ(shownInput(), "B");
    EXPECT_EQ(offLettersOfSet(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(board->CurrentInputWordData());
    // A listener that mirrors the input can't rely on InputWordDidChange alone; after letters are
    // given back it has to ask the board.
    EXPECT_EQ(inputs.size(), 3u) << "giving letters back does not report an input change";

    // T was given back along with A, so its button can be picked again.
    tapLetter("T");
    EXPECT_EQ(shownInput(), "BT");
    tapInput("B");
    EXPECT_EQ(shownInput(), "");
    EXPECT_TRUE(offLettersOfSet().empty());
}

TEST_F(GameControllerTest, EqualLettersAreButtonsOfTheirOwnAndComeBackToTheButtonThatWasPicked) {
    setup(words({"BOOK", "TOO"}), {"B", "O", "O", "K", "S", "T", "A", "R"});
    // The second argument tells equal letters apart: 0 is the first O button, 1 the second.
    game::LetterCellVC* first = setCell("O", 0);
    game::LetterCellVC* second = setCell("O", 1);
    ASSERT_TRUE(first && second && first != second);

    tapLetter("K");
    // The second O is taken while the first is still on. If giving back went by letter instead of
    // by button, the first O would match and the second would stay off.
    app.tap(second->node());
    EXPECT_EQ(board->CurrentInputLetters(), "KO");
    EXPECT_TRUE(first->IsOn());
    EXPECT_FALSE(second->IsOn());

    tapInput("O");
    EXPECT_EQ(board->CurrentInputLetters(), "K");
    EXPECT_TRUE(second->IsOn()) << "the picked button is back";
    EXPECT_TRUE(first->IsOn());
    EXPECT_FALSE(setCell("K")->IsOn());

    app.tap(first->node());
    app.tap(second->node());
    EXPECT_EQ(board->CurrentInputLetters(), "KOO");
    EXPECT_EQ(shownInput(), "KOO");
}

TEST_F(GameControllerTest, MatchingIsExactAndCountsHintLettersAsStillToFind) {
    auto bat = word("BAT");
    auto lowerTab = word("tab");
    setup({bat, lowerTab, word("SEA")}, kLetters);
    // This changes the word data only, so the list has to be updated before its cells show the
    // open letter.
    bat->Letters()[1]->SetState(true);  // a hint opened the A
    list().UpdateView();

    tapLetter("B");
    tapLetter("A");
    tapLetter("T");
    // A letter opened by a hint does not shorten the word: the player still spells all of BAT, and
    // the word counts as not guessed until its last letter is open.
    EXPECT_TRUE(board->InputWordEqualsSomeWord());
    EXPECT_FALSE(board->InputWordAlreadyGuessed());
    EXPECT_EQ(board->GetWordCellVC("BAT"), wordCell("BAT"));

    // Opens the rest of the word, empties the input and turns the picked buttons back on, so the
    // next word can be spelled at once.
    board->ShowInputWord();
    EXPECT_TRUE(bat->AllLettersIsOn());
    EXPECT_EQ(board->CurrentInputLetters(), "");
    EXPECT_EQ(shownInput(), "");
    EXPECT_TRUE(offLettersOfSet().empty());
    EXPECT_EQ(board->GetWordCellVC("BAT"), nullptr) << "only words still to find are looked up";

    tapLetter("B");
    tapLetter("A");
    tapLetter("T");
    // For a word already found the two questions swap their answers, so a caller has to ask both
    // to tell a repeated word from one that is not in the level.
    EXPECT_FALSE(board->InputWordEqualsSomeWord());
    EXPECT_TRUE(board->InputWordAlreadyGuessed());

    board->ResetInput();
    // The level holds the word in lower case and the buttons are upper case; the comparison does
    // not fold case.
    tapLetter("T");
    tapLetter("A");
    tapLetter("B");
    EXPECT_EQ(board->CurrentInputLetters(), "TAB");
    EXPECT_FALSE(board->InputWordEqualsSomeWord()) << "TAB is not tab";
    EXPECT_FALSE(board->InputWordAlreadyGuessed());
}

TEST_F(GameControllerTest, TappingAWordSelectsItOnceAndMarksItsDescriptionViewed) {
    setup(words({"BAT", "STONE", "BEAR"}), kLetters);
    Log::Capture log;
    tapWord("BEAR");
    EXPECT_EQ(selected, (std::vector<std::string>{"BEAR"}));
    EXPECT_TRUE(wordCell("BEAR")->Selected());
    EXPECT_FALSE(wordCell("BAT")->Selected());
    EXPECT_TRUE(log.contains("WordInBoardTouchedOrSelected"));
    EXPECT_TRUE(log.contains("wordCellVC.word = BEAR"));
    EXPECT_TRUE(board->SelectedWord()->DescriptionViewed());

    int tapped = 0;
    // The list's WordDidTapped fires for a tap on the word already selected, while the board's
    // WordDidSelected fires only when the selection changes.
    engine::ScopedConnection c = list().WordDidTapped.connect([&](game::WordCellVC&) { ++tapped; });
    tapWord("BEAR");
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(selected.size(), 1u) << "the same word again changes nothing";

    tapWord("BAT");
    EXPECT_EQ(selected, (std::vector<std::string>{"BEAR", "BAT"}));
    // Picking a letter keeps the selected word, but ResetInput drops it together with the input.
    tapLetter("B");
    EXPECT_EQ(board->SelectedWord()->Word(), "BAT");
    board->ResetInput();
    EXPECT_FALSE(board->SelectedWord());
    EXPECT_FALSE(wordCell("BAT")->Selected());
    // A listener that follows the selection through WordDidSelected does not hear of it being
    // cleared.
    EXPECT_EQ(selected.size(), 2u) << "deselecting raises nothing";
}

TEST_F(GameControllerTest, HintsInFlightNeverChooseTheSameLetter) {
    setup(words({"AT", "BEAR"}), kLetters);
    game::WordCellVC* at = wordCell("AT");
    game::LetterCellVC* first = nullptr;
    game::LetterCellVC* second = nullptr;
    game::LetterCellVC* third = nullptr;
    // Choosing a letter sets its WillOn at once and leaves IsOn false. The second call skips the
    // reserved letter, so after two calls both letters of AT are taken and the third call fails.
    ASSERT_TRUE(board->TryShowRandomLetterInWord(at, first));
    ASSERT_TRUE(board->TryShowRandomLetterInWord(at, second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->WillOn() && second->WillOn());
    EXPECT_FALSE(first->IsOn()) << "the hint's flight opens the letter, not the choice";
    Log::Capture log;
    EXPECT_FALSE(board->TryShowRandomLetterInWord(at, third));
    EXPECT_EQ(third, nullptr);
    EXPECT_TRUE(log.contains("All letters is On"));

    EXPECT_FALSE(board->TryShowRandomLetterInSelectedWord(third)) << "no word is selected";
    tapWord("BEAR");
    ASSERT_TRUE(board->TryShowRandomLetterInSelectedWord(third));
    // The chosen cell hangs directly under the node of the selected word's cell.
    EXPECT_EQ(third->node().parent(), &wordCell("BEAR")->node());
    EXPECT_FALSE(board->TryShowRandomLetterInWord(nullptr, third));

    // Opened letters count for the record and the board's counts.
    first->GetLetterData()->SetState(true);
    second->GetLetterData()->SetState(true);
    list().UpdateView();
    EXPECT_EQ(board->GetGuessedWordsCount(), 1);
    // AT is fully open. The letter chosen in BEAR is only reserved, so it still counts as closed:
    // 4, not 3.
    EXPECT_EQ(board->GetNotShowedLettersCount(), 4);
    game::WordCellVC* randomWord = nullptr;
    // AT has nothing left to open, so the random choice can only fall on BEAR, which still has
    // three unreserved letters.
    EXPECT_TRUE(board->TryShowRandomLetterInRandomWord(randomWord, third));
    EXPECT_EQ(randomWord, wordCell("BEAR"));
}

TEST_F(GameControllerTest, GuessedPercentIsTheSinglePrecisionCeiling) {
    struct Case {
        // 3 of 5 gives 61, not 60: as a float 0.6 is slightly too large, and a hundred times it
        // comes out just above 60, which the ceiling lifts. 1 of 3 is 33.3 and gives 34; 1 of 15
        // is 6.7 and gives 7.
        int words, found, percent;
    } cases[] = {{5, 3, 61}, {3, 1, 34}, {4, 4, 100}, {4, 0, 0}, {15, 1, 7}};
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<game::WordData>> level;
        // Builds AXY, BXY and so on, with the first c.found words already open. At most fifteen
        // words are made, so the first letter runs no further than O.
        for (int i = 0; i < c.words; ++i) level.push_back(word(std::string(1, static_cast<char>('A' + i)) + "XY", i < c.found));
        // The same board is set up again for each case, so a new level has to replace the words of
        // the one before.
        setup(level, kLetters);
        EXPECT_EQ(board->GetGuessedWordsPercent(), c.percent) << c.found << " of " << c.words;
        EXPECT_EQ(board->GetNotGuessedWordsCount(), c.words - c.found);
        EXPECT_TRUE(board->GuessedWordsCountMoreThanOrEqualsPercentOfAllWords(c.percent));
        // The threshold test uses the rounded-up percentage: 3 of 5 passes at 61 and fails at 62.
        EXPECT_FALSE(board->GuessedWordsCountMoreThanOrEqualsPercentOfAllWords(c.percent + 1));
    }
}

TEST_F(GameControllerTest, NoFreeWordSelectionOnceEveryWordIsOpen) {
    auto bat = word("BAT"), sea = word("SEA");
    setup({bat, sea}, kLetters);
    // Nothing is selected and the input is empty, so this call has to choose a word.
    board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    ASSERT_EQ(selected.size(), 1u);
    const std::string first = selected[0];
    tapLetter("S");
    board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    EXPECT_EQ(selected.size(), 1u) << "not while the input holds letters";
    // This also clears the selection. In the next call the selection is null and the input empty,
    // so only the lack of a word still to find keeps it from selecting.
    board->ResetInput();

    bat->SetStateAllLetters(true);
    sea->SetStateAllLetters(true);
    list().UpdateView();
    board->SelectNextWordIfSelectedIsNullOrGuessedAndInputFieldEmpty();
    EXPECT_EQ(selected.size(), 1u);
    // With every word open this falls back to the first cell of the list and not to null, so a
    // result alone does not prove that a word is left.
    EXPECT_EQ(board->GetFirstNotGuessedWord(), list().WordsCells().front().second);
    EXPECT_EQ(board->GetGuessedWordsPercent(), 100);
}

// The board opens the level progress record's own letters: what the player finds is what the
// next save writes.
TEST_F(GameControllerTest, FoundWordsReachTheSavedLevelRecord) {
    testing_support::TempDir dir;
    // Set before the provider is used, so the record is read from and written to the temporary
    // directory.
    engine::Files::setPersistentDataDir(dir.path());
    game::LevelData level(7, game::SystemLanguage::English, 1, 1, kLetters, {"BAT", "SEA", "STONE"});
    game::LevelProgressDataProvider provider;
    std::shared_ptr<game::LevelProgressData> record = provider.LoadData(level);
    ASSERT_EQ(record->WordDataList().size(), 3u);
    // The board gets the record's own word objects. Handing it copies would leave the record
    // unchanged, and the save below would lose what was found.
    setup(record->wordDataList, level.Letters());

    tapLetter("S");
    tapLetter("E");
    tapLetter("A");
    ASSERT_TRUE(board->InputWordEqualsSomeWord());
    board->ShowInputWord();
    game::LetterCellVC* hint = nullptr;
    ASSERT_TRUE(board->TryShowRandomLetterInWord(wordCell("STONE"), hint));
    hint->GetLetterData()->SetState(true);
    ASSERT_TRUE(provider.SaveData());

    // A second provider has loaded nothing yet, so its record shows what was stored and not what
    // the first one holds in memory.
    game::LevelProgressDataProvider again;
    auto stored = again.LoadData(level);
    ASSERT_EQ(stored->WordDataList().size(), 3u);
    // SEA was found whole, STONE has one of its five letters open and so 4 hidden, and BAT was not
    // touched and keeps all 3.
    for (auto& w : stored->WordDataList()) {
        if (w->Word() == "SEA") EXPECT_TRUE(w->AllLettersIsOn());
        else if (w->Word() == "STONE") EXPECT_EQ(w->GetHidenLettersCount(), 4);
        else EXPECT_EQ(w->GetHidenLettersCount(), 3);
    }
}

TEST_F(GameControllerTest, ABoardWithoutItsPiecesOrWordsSaysSoAndKeepsWorking) {
    Log::Capture log;
    setup({}, kLetters);
    EXPECT_TRUE(log.contains("no words"));
    // An empty level counts as complete, so the percentage is 100 and not the result of dividing
    // by zero.
    EXPECT_EQ(board->GetGuessedWordsPercent(), 100);
    tapLetter("B");
    EXPECT_EQ(board->CurrentInputLetters(), "B");

    // Cleared so that the messages checked below can only come from the second setup.
    log.clear();
    setup({nullptr, word("SEA")}, {"S", "E", "A"});
    EXPECT_TRUE(log.contains("missing words"));
    EXPECT_TRUE(log.contains("3 letters"));
    // The null entry is passed over and gets no cell; the one real word is still listed. A set of
    // only three letters is logged but can be played.
    EXPECT_EQ(list().WordsCells().size(), 1u);
    tapLetter("S");
    EXPECT_EQ(board->CurrentInputLetters(), "S");

}
