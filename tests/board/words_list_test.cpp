// The word list's packing, sizing, sorting and selection, on a list of a chosen size.
#include "BoardFixture.h"

#include "board/RowCellVC.h"
#include "engine/core/Log.h"
#include "engine/node/HorizontalLayoutGroup.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "settings/BoardPalette.h"
#include "settings/ThemeManager.h"

using namespace board_test;
using engine::Log;

namespace {

// Each test builds a words list of a chosen size inside a running TestApp, sets it up with a
// level's words, and compares packing, sizes, colours and selection with numbers worked out by
// hand. makeList comes first: it loads the scene, sets the shared list pointer and connects the
// selection event, whose words gather in selected. After that rowsShown reads what the node tree
// displays, and cell finds one word's cell. A second makeList in the same test points list at the
// new list but leaves selected as it is.
class WordsListTest : public ::testing::Test {
protected:
    // A list of this size (the prefab pads it by 12 on every side).
    game::WordsListViewVC& makeList(float width, float height) {
        // Width and height are captured by value, so the scene builder doesn't depend on this
        // call's locals whenever it runs.
        app.world().scenes().add("List", [width, height](engine::Node& root) {
            engine::Node& area = referenceCanvas(root).addChild("Area");
            auto& r = area.rect();
            r.anchorMin = r.anchorMax = {0, 0};
            r.pivot = {0, 0};
            r.sizeDelta = {width, height};
            game::BoardPrefabs::WordsList(area);
        });
        app.loadScene("List");
        app.step();
        list = app.find("Canvas/Area/WordsList")->getComponent<game::WordsListViewVC>();
        // The connection is kept in a member because a scoped one dropped at the end of this
        // function would end the subscription.
        selections_ = list->WordDidSelected.connect([this](game::WordCellVC& c) { selected.push_back(c.Word()); });
        return *list;
    }
    // Rows are read from the content node's children, so this is the order on display rather than
    // the list's own record of it. Children without a row component, or already asked to be
    // destroyed, don't count.
    std::vector<std::vector<std::string>> rowsShown() {
        std::vector<std::vector<std::string>> out;
        engine::Node* content = list->parent.get();
        for (auto& child : content->children()) {
            auto* row = child->getComponent<game::RowCellVC>();
            if (!row || child->destroyRequested()) continue;
            out.emplace_back();
            for (game::WordCellVC* c : row->WordCells()) out.back().push_back(c->Word());
        }
        return out;
    }
    // The count nth drops only on a matching word, because && skips the decrement for the others.
    // For cell("TEA", 1) the first TEA lowers it to 0 and the second is returned. Too few matches
    // give null, which most callers here dereference unchecked.
    game::WordCellVC* cell(const std::string& w, int nth = 0) {
        for (auto& [id, c] : list->WordsCells())
            if (c->Word() == w && nth-- == 0) return c;
        return nullptr;
    }

    testing_support::TestApp app;
    game::WordsListViewVC* list = nullptr;
    std::vector<std::string> selected;
    // Declared last, it is destroyed first, so the handler is gone before selected, which it
    // writes to.
    engine::ScopedConnection selections_;
};

// Box size 50 with a gap of 20 for a capacity of 8: 8 x 50 + 7 x 20 = 540, plus the padding.
constexpr float kWidthFor50 = 540 + 24;

} // namespace

TEST_F(WordsListTest, PacksLongestFirstAndShowsRowsWithMoreWordsThenMoreLettersFirst) {
    // The gap has to be set before Setup, since the box size is worked out from it.
    makeList(kWidthFor50, 1200).cellsSpacing = 20;
    auto level = words({"ABC", "ABCDEFG", "XYZ", "ABCD", "ABCDE"});
    const auto packed = game::WordsListViewVC::PackRows(8, level);
    ASSERT_EQ(packed.size(), 4u);
    // Two words in a row need a free box between them. ABCDE and ABC would take 5 + 1 + 3 = 9 of
    // 8, so ABCDE stays alone; ABCD and ABC take exactly 8 and share the third row placed.
    EXPECT_EQ(packed[2].size(), 2u);

    list->Setup(8, level);
    EXPECT_FLOAT_EQ(list->CellSize(), 50);
    // ABCD with ABC and ABCDEFG both hold seven letters, so it is the number of words that puts
    // the pair on top.
    EXPECT_EQ(rowsShown(), (std::vector<std::vector<std::string>>{{"ABCD", "ABC"}, {"ABCDEFG"}, {"ABCDE"}, {"XYZ"}}));
    // Ids follow the placement, the map's order the display.
    std::vector<std::pair<int, std::string>> cells;
    for (auto& [id, c] : list->WordsCells()) cells.emplace_back(id, c->Word());
    EXPECT_EQ(cells, (std::vector<std::pair<int, std::string>>{{2, "ABCD"}, {3, "ABC"}, {0, "ABCDEFG"}, {1, "ABCDE"}, {4, "XYZ"}}));
    EXPECT_EQ(level[0]->Word(), "ABC") << "the level's own list keeps its order";
}

TEST_F(WordsListTest, ARowOfSeveralWordsSpansTheFullCapacityAndOneWordKeepsTheTemplateGap) {
    makeList(kWidthFor50, 1200).cellsSpacing = 20;
    list->Setup(8, words({"ABCD", "XYZ", "ABCDEFGH"}));
    // The rectangles read below come from the layout, so a frame runs first.
    app.step();
    game::RowCellVC* pair = nullptr;
    game::RowCellVC* single = nullptr;
    // The conditional picks which of the two pointers is assigned; a row that isn't a pair counts
    // as the single one.
    for (game::RowCellVC* r : list->RowsCells()) (r->WordCells().size() == 2 ? pair : single) = r;
    ASSERT_TRUE(pair && single);
    // The words use 7 of the 8 boxes, and the spare box with its gap goes into the space between
    // them.
    EXPECT_FLOAT_EQ(pair->horizontalLayoutGroup->spacing, 90);  // 20 + (50 + 20) x 1
    EXPECT_FLOAT_EQ(single->horizontalLayoutGroup->spacing, 40);

    const engine::Rect four = cell("ABCD")->node().worldRect();
    const engine::Rect three = cell("XYZ")->node().worldRect();
    EXPECT_NEAR(three.x - four.xMax(), 90, 0.01);
    // ABCD is 4 x 50 + 3 x 20 = 260 wide and XYZ 3 x 50 + 2 x 20 = 190; with the 90 between them
    // that makes 540.
    EXPECT_NEAR(three.xMax() - four.x, 540, 0.01) << "8 boxes and 7 gaps";
    const engine::Rect eight = cell("ABCDEFGH")->node().worldRect();
    EXPECT_NEAR(eight.width, 540, 0.01);
    EXPECT_NEAR(eight.x, four.x, 0.01);
}

TEST_F(WordsListTest, AutoSizingTakesTheFirstCapacityWhoseRowsFitTheHeight) {
    auto level = words({"PLANETS", "PLANE", "PLAN", "LANE", "PANE", "NAP", "PAN", "ANT", "TAN", "SPA"});
    makeList(kWidthFor50, 3000);
    list->SetupWithAutoSizing(level);
    EXPECT_EQ(list->LettersCountInRow(), 7) << "the longest word fits already";

    // Less height forces a larger capacity, which means smaller boxes and possibly fewer rows.
    // Each pass builds a new list for the same level.
    for (float height : {600.0f, 400.0f, 250.0f}) {
        game::WordsListViewVC& l = makeList(kWidthFor50, height);
        l.SetupWithAutoSizing(level);
        const int n = l.LettersCountInRow();
        // With n above 7, n - 1 still holds PLANETS, so the capacity rejected below is one that
        // could have been chosen.
        ASSERT_GT(n, 7) << height;
        EXPECT_LE(l.calculatedTotalContentHeight(n, l.calculatedCellSize(n), level), height);
        // Together with the check above, this proves that n is the smallest fit: one box fewer in
        // a row would already be too high.
        EXPECT_GT(l.calculatedTotalContentHeight(n - 1, l.calculatedCellSize(n - 1), level), height);
        app.step();
        // Here the content as laid out is measured, so the calculated height is also held against
        // the real one.
        EXPECT_LE(l.parent->worldRect().height, height + 0.01f) << "no scrolling needed";
    }

    Log::Capture log;
    // The padding of 12 above and below already takes 24, more than the whole height of 20, so no
    // capacity can fit.
    makeList(kWidthFor50, 20).SetupWithAutoSizing(level);
    EXPECT_TRUE(log.contains("do not fit")) << "a list too small says so and still shows the words";
    EXPECT_EQ(list->WordsCells().size(), level.size());
}

TEST_F(WordsListTest, NineRowsHangFromTheTopAndEightKeepTheSceneAnchoring) {
    for (int rows : {8, 9}) {
        std::vector<std::string> texts;
        // Five-letter words at a capacity of 5 can't share a row, so the number of words is the
        // number of rows. The last letter, A to I, keeps them distinct.
        for (int i = 0; i < rows; ++i) texts.push_back(std::string("ABCD") + static_cast<char>('A' + i));
        makeList(kWidthFor50, 1600).Setup(5, words(texts));
        const auto& r = list->parent->rectValue();
        EXPECT_EQ(list->RowsCells().size(), static_cast<std::size_t>(rows));
        if (rows == 9) {
            EXPECT_EQ(r.pivot.y, 1);
            // Both anchors sit on the parent's top edge and span its width, so with the pivot at
            // the top the content grows downwards.
            EXPECT_EQ(r.anchorMin, (engine::Vec2{0, 1}));
            EXPECT_EQ(r.anchorMax, (engine::Vec2{1, 1}));
        } else {
            EXPECT_EQ(r.anchorMin, (engine::Vec2{0, 0.5f}));
            EXPECT_EQ(r.pivot.y, 0.5f);
        }
    }
}

TEST_F(WordsListTest, SelectionRaisesForTheChosenCellAndNothingWhenEveryWordIsOpen) {
    auto level = words({"TEA", "SEA", "EAST"});
    makeList(900, 900).SetupWithAutoSizing(level);
    const int seaId = cell("SEA")->Id();
    list->SelectWord(seaId);
    list->SelectWord(seaId);
    EXPECT_EQ(selected, (std::vector<std::string>{"SEA", "SEA"})) << "selecting the selected word raises again";
    EXPECT_TRUE(cell("SEA")->Selected());

    list->SelectWordWithoutEvent("TEA");
    EXPECT_TRUE(cell("TEA")->Selected());
    EXPECT_FALSE(cell("SEA")->Selected());
    list->SelectWordWithoutEvent("");
    for (auto& [id, c] : list->WordsCells()) EXPECT_FALSE(c->Selected());
    // Still the two from SelectWord: the calls without the event changed the selection and raised
    // nothing.
    EXPECT_EQ(selected.size(), 2u);

    list->SelectFirstNotShowedWord();
    // EAST stands last in the level, yet the list's own order puts it first.
    EXPECT_EQ(selected.back(), "EAST");
    for (auto& w : level) w->SetStateAllLetters(true);
    // The letters were opened in the level's words, not through the list, so the view is refreshed
    // before it is asked again.
    list->UpdateView();
    selected.clear();
    list->SelectFirstNotShowedWord();
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(cell("EAST")->Selected()) << "the selection stays as it was";
    // With nothing left to guess, this lookup falls back to the first cell while the random one
    // returns null. A non-null result therefore doesn't prove that a closed word remains.
    EXPECT_EQ(list->GetFirstNotGuessedWord(), list->WordsCells().front().second);
    EXPECT_EQ(list->GetRandomNotGuessedWord(), nullptr);
    EXPECT_EQ(list->GetShowedWordCells().size(), 3u);
}

TEST_F(WordsListTest, AWordListedTwiceOpensOneCopyAtATime) {
    auto level = words({"TEA", "TEA", "SEAT"});
    makeList(900, 900).SetupWithAutoSizing(level);
    list->SelectWord(std::string("TEA"));
    EXPECT_EQ(selected, (std::vector<std::string>{"TEA"})) << "one event for both matches";
    EXPECT_TRUE(cell("TEA", 0)->Selected() && cell("TEA", 1)->Selected());

    list->ShowWord("TEA");
    EXPECT_EQ(list->GetShowedWordCells().size(), 1u);
    list->ShowWord("TEA");
    EXPECT_EQ(list->GetShowedWordCells().size(), 2u);
    // Both copies of TEA are open, 6 of the 10 letters, which leaves the 4 of SEAT.
    EXPECT_EQ(list->GetNotShowedLettersCount(), 4);
}

// The colour-blind switch and the theme repaint the open board at once: closed, hinted and found
// boxes each take their palette's fill, and the night palette is drawn as it is.
TEST_F(WordsListTest, TheLookRepaintsTheBoxesAtOnceFromTheBoardPalette) {
    // The theme and the palette are set through static calls and outlive the test, so a destructor
    // puts them back however the test is left.
    struct Restore {
        ~Restore() {
            game::ThemeManager::SetColourBlindPalette(false);
            game::ThemeManager::SetTheme(game::Theme::Light);
        }
    } restore;
    auto level = words({"SEA", "EAST"});
    level[0]->Letters()[1]->SetState(true);  // a hint in SEA
    for (auto& l : level[1]->Letters()) l->SetState(true);  // EAST found
    makeList(900, 900).SetupWithAutoSizing(level);
    // The boxes are fetched once, before the loop, so the same objects must take each new look. No
    // frame is run between the switch and the checks.
    auto sea = cell("SEA")->LettersCells();
    auto east = cell("EAST")->LettersCells();
    for (const auto& look : {std::pair{game::Theme::Light, true}, std::pair{game::Theme::Dark, false},
                            std::pair{game::Theme::Dark, true}}) {
        game::ThemeManager::SetTheme(look.first);
        game::ThemeManager::SetColourBlindPalette(look.second);
        const game::BoardColours p = game::BoardPalette::Colours(look.first, look.second);
        SCOPED_TRACE(std::string(game::ThemeManager::Name(look.first)) + (look.second ? " colour-blind" : ""));
        EXPECT_EQ(sea[0]->bgImage->color, p.closed);
        EXPECT_EQ(sea[1]->bgImage->color, p.hinted);
        EXPECT_EQ(east[0]->bgImage->color, p.found);
        EXPECT_EQ(sea[0]->bgImage->colourAsIs, look.first == game::Theme::Dark);
        if (look.second) {
            EXPECT_NE(p.hinted, p.found) << "a hint never looks like a found word";
        }
        // Selecting covers the hint's colour as well; it is undone so that the next look starts
        // from an unselected word.
        cell("SEA")->Select(true);
        EXPECT_EQ(sea[1]->bgImage->color, p.selected);
        cell("SEA")->Select(false);
    }
}

TEST_F(WordsListTest, ClosedBoxesHideTheirLettersAndTheSelectionPaintsEveryBox) {
    auto level = words({"SEA", "EAST"});
    // One open letter gives the word both kinds of box: the first closed, the second open.
    level[0]->Letters()[1]->SetState(true);
    makeList(900, 900).SetupWithAutoSizing(level);
    game::WordCellVC* sea = cell("SEA");
    auto boxes = sea->LettersCells();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->letterLabel->color.a, 0) << "a closed box shows no letter";
    EXPECT_GT(boxes[1]->letterLabel->color.a, 0.9f);
    EXPECT_EQ(boxes[0]->bgImage->color, sea->lettersImagesDeselectedColor);
    EXPECT_EQ(boxes[1]->bgImage->color, boxes[1]->bgImageOnColor);
    EXPECT_FALSE(boxes[0]->RaycastTargetEnabled()) << "taps go to the word's button";

    sea->Select(true);
    for (game::LetterCellVC* b : boxes) EXPECT_EQ(b->bgImage->color, sea->lettersImagesSelectedColor);
    sea->Select(false);
    // An open box goes back to its own colour, not to the word's deselected colour that closed
    // boxes use.
    EXPECT_EQ(boxes[1]->bgImage->color, boxes[1]->bgImageOnColor);
    // Valid indexes for SEA are 0 to 2; one past either end gives null.
    EXPECT_EQ(sea->GetLetterCell(3), nullptr);
    EXPECT_EQ(sea->GetLetterCell(-1), nullptr);
}
