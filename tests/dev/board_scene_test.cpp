// The development scene: a real English level of the packaged content on the board, drawn and
// played with taps. Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/LevelData.h"
#include "content/WordData.h"
#include "core/SceneParameters.h"
#include "dev/BoardScene.h"
#include "dev/BoardSceneSC.h"
#include "engine/core/Log.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/World.h"
#include "progress/ProgressRecords.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Screenshot;
using testing_support::TestApp;

namespace {

// Opens the scene in a test app and keeps plain pointers to its controller and board. Those
// pointers are null until open() has run, and a test must set any scene parameters before calling
// it.
class BoardSceneTest : public ::testing::Test {
protected:
    // The order matters: the scene is registered before it is loaded by name, and the picture size
    // is set up before the load. The 30 steps let the scene build itself before its parts are
    // looked up.
    void open(int width = 1080, int height = 1920) {
        game::RegisterBoardScene(app.world().scenes());
        shot = std::make_unique<Screenshot>(app, width, height);
        app.loadScene(game::kBoardSceneName);
        app.step(30);
        scene = app.find("BoardScene")->getComponent<game::BoardSceneSC>();
        board = scene->gameController.get();
    }
    // For each character, taps the first cell that is on and shows that letter, then stops so that
    // one character gives one tap. A character with no such cell is passed over without failing.
    // Letters are compared as single bytes, so this suits English words.
    void tapLetters(const std::string& word) {
        for (char ch : word)
            for (game::LetterCellVC* c : board->bottomLetterRowVC->CellsInDisplayOrder())
                if (c->IsOn() && c->Letter() == std::string(1, ch)) {
                    app.tap(c->node());
                    break;
                }
    }
    // Returns the first error's text instead of a count, so a failed comparison with "" prints
    // what went wrong.
    std::string errors(const Log::Capture& log) {
        auto e = log.texts(LogLevel::Error);
        return e.empty() ? "" : e.front();
    }

    // Declared before shot, so it is destroyed after it; the screenshot helper is built on this
    // app.
    TestApp app;
    std::unique_ptr<Screenshot> shot;
    game::BoardSceneSC* scene = nullptr;
    game::GameController* board = nullptr;
};

} // namespace

TEST_F(BoardSceneTest, PlaysPackOneLevelOneWithTaps) {
    // Started before open(), so errors while the scene loads are counted too.
    Log::Capture log;
    open();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(scene->Level()->PackNumber(), 1);
    ASSERT_EQ(scene->Level()->LevelNumber(), 1);
    EXPECT_EQ(board->GetGuessedWordsCount(), 2) << "some words are open";
    EXPECT_TRUE(board->SelectedWordCellVC()) << "a word is selected";
    shot->saveIfAsked("board_scene");

    tapLetters("YOU");
    EXPECT_EQ(board->CurrentInputLetters(), "YOU");
    shot->saveIfAsked("board_scene_input");
    app.tap("Canvas/CheckButton");
    EXPECT_EQ(board->CurrentInputLetters(), "");
    // Two words were open at the start, and YOU makes the third, as the progress label repeats.
    EXPECT_EQ(board->GetGuessedWordsCount(), 3);
    EXPECT_EQ(app.find("Canvas/Progress")->getComponent<Label>()->text(), "Pack 1  \u00B7  3 of 6 words");
    // The level record's own words were opened.
    for (auto& w : scene->LevelProgress()->WordDataList())
        if (w->Word() == "YOU") { EXPECT_TRUE(w->AllLettersIsOn()); }

    tapLetters("XQ");  // not in the set: nothing happens
    // The input checked below is exactly "ROF", which also shows that the X and Q taps added
    // nothing.
    tapLetters("ROF");
    app.tap("Canvas/CheckButton");
    EXPECT_EQ(board->CurrentInputLetters(), "ROF") << "a non-word stays to be corrected";

    app.tap("Canvas/ShuffleButton");
    // Six steps are few enough to stay inside the shuffle, so the picture shows it under way and
    // another shuffle is still refused.
    app.step(6);
    shot->saveIfAsked("board_scene_shuffling");
    EXPECT_FALSE(board->bottomLetterRowVC->CanTryShuffleLetters());
    ASSERT_TRUE(app.stepUntil([&] { return board->bottomLetterRowVC->CanTryShuffleLetters(); }, 120));

    // Taken just before the hint, because the words guessed above have already changed the count.
    const int closed = board->GetNotShowedLettersCount();
    app.tap("Canvas/HintButton");
    app.step(40);
    EXPECT_EQ(board->GetNotShowedLettersCount(), closed - 1) << "the hint opened one letter";
    EXPECT_EQ(errors(log), "");
}

// Builds the parameters that ask the scene for one given level.
static game::GameSceneParameters packLevel(std::int32_t pack, std::int32_t level) {
    game::GameSceneParameters p;
    p.packNumber = pack;
    p.levelNumber = level;
    return p;
}

TEST_F(BoardSceneTest, FifteenWordsFitTheListWithoutScrolling) {
    // Set before open(), since the scene takes the parameters while loading and leaves the slot
    // empty.
    game::SceneParameterSlots::game = packLevel(30, 45);
    Log::Capture log;
    open();
    ASSERT_EQ(board->WordDataList().size(), 15u);
    EXPECT_FALSE(game::SceneParameterSlots::game) << "the parameters are taken once";
    auto* list = board->wordsListVC.get();
    const Rect content = list->parent->worldRect();
    const Rect area = list->node().worldRect();
    // The content must fit in height and lie inside the area at both ends, as a short list could
    // still be shifted out of view. Half a unit is allowed for rounding.
    EXPECT_LE(content.height, area.height + 0.5f);
    EXPECT_GE(content.y, area.y - 0.5f);
    EXPECT_LE(content.yMax(), area.yMax() + 0.5f);
    shot->saveIfAsked("board_scene_15_words");
    EXPECT_EQ(errors(log), "");
}

// Pack 999 does not exist, so the scene reports it and shows pack 1 with its six words. It also
// runs at half the usual width and height.
TEST_F(BoardSceneTest, AMissingLevelFallsBackToTheFirstWithAnError) {
    game::SceneParameterSlots::game = packLevel(999, 1);
    Log::Capture log;
    open(540, 960);
    EXPECT_TRUE(log.contains("no English level 999-1"));
    EXPECT_EQ(scene->Level()->PackNumber(), 1);
    EXPECT_EQ(board->WordDataList().size(), 6u);
    shot->saveIfAsked("board_scene_540x960");
}
