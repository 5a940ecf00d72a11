/*
 * Builds a playable board for tests and drives it through its views. BoardTest loads a scene with
 * a 1080 x 1920 reference canvas and the board prefab, setup() hands the level to the controller,
 * and the tap helpers find a cell by its letter or word and tap its node through the app. The
 * lookups read the live views, so they find a level's cells only after setup() has run. The
 * fixture keeps the same word objects it gives the board, which lets a test look at their state
 * during play.
 */
#pragma once
// A board on the reference canvas, set up with a small level, played with taps on its views.
#include "board/BoardPrefabs.h"
#include "board/GameController.h"
#include "board/LetterCellVC.h"
#include "board/LetterRowVC.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/LetterData.h"
#include "content/WordData.h"
#include "engine/World.h"
#include "engine/node/Canvas.h"
#include "engine/node/CanvasScaler.h"
#include "engine/node/Node.h"
#include "engine/scene/SceneRegistry.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace board_test {

// The open flag applies to the whole word, and words() leaves it false.
inline std::shared_ptr<game::WordData> word(const std::string& text, bool open = false) {
    return std::make_shared<game::WordData>(game::LetterData::CreateLettersListFromStringAllStates(text, open));
}

inline std::vector<std::shared_ptr<game::WordData>> words(const std::vector<std::string>& texts) {
    std::vector<std::shared_ptr<game::WordData>> out;
    for (auto& t : texts) out.push_back(word(t));
    return out;
}

// The new node belongs to the given root; callers receive a reference and must not keep it beyond
// the scene.
inline engine::Node& referenceCanvas(engine::Node& root) {
    engine::Node& canvas = root.addChild("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
    return canvas;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().scenes().add("BoardTest", [](engine::Node& root) { game::BoardPrefabs::Board(referenceCanvas(root)); });
        app.loadScene("BoardTest");
        app.step();  // the canvas is laid out: the rows know their widths
        // The scene owns the controller, so this pointer is valid only while BoardTest stays
        // loaded.
        board = app.find("Canvas/Board")->getComponent<game::GameController>();
    }

    void setup(std::vector<std::shared_ptr<game::WordData>> levelWords, std::vector<std::string> letters) {
        // The list is copied before it is moved into the board. The copies are shared pointers, so
        // both sides refer to the same words.
        levelWords_ = levelWords;
        board->Setup(std::move(levelWords), std::move(letters));
        app.step();
    }

    game::LetterRowVC& input() { return *board->topLetterRowVC.get(); }
    game::LetterRowVC& letterSet() { return *board->bottomLetterRowVC.get(); }
    game::WordsListViewVC& list() { return *board->wordsListVC.get(); }

    // The nth cell (display order) of the letter set showing `letter`.
    game::LetterCellVC* setCell(const std::string& letter, int nth = 0) {
        // The counter is lowered only when the letter matches, because && skips the right side
        // otherwise. With cells A, B, A and nth 1, the first A lowers it to 0, B leaves it alone
        // and the second A is returned.
        for (game::LetterCellVC* c : letterSet().CellsInDisplayOrder())
            if (c->Letter() == letter && nth-- == 0) return c;
        return nullptr;
    }
    // The shown input cell (display order) with this letter.
    game::LetterCellVC* inputCell(const std::string& letter) {
        // Hidden cells remain in the row and may still carry a letter, so inactive ones are passed
        // over.
        for (game::LetterCellVC* c : input().CellsInDisplayOrder())
            if (c->node().activeSelf() && c->Letter() == letter) return c;
        return nullptr;
    }
    game::WordCellVC* wordCell(const std::string& text) {
        for (auto& [id, c] : list().WordsCells())
            if (c->Word() == text) return c;
        return nullptr;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. A missing letter is
    // therefore reported and play continues without the tap.
    void tapLetter(const std::string& letter, int nth = 0) {
        game::LetterCellVC* c = setCell(letter, nth);
        ASSERT_NE(c, nullptr) << letter;
        app.tap(c->node());
    }
    void tapInput(const std::string& letter) {
        game::LetterCellVC* c = inputCell(letter);
        ASSERT_NE(c, nullptr) << letter;
        app.tap(c->node());
    }
    void tapWord(const std::string& text) {
        game::WordCellVC* c = wordCell(text);
        ASSERT_NE(c, nullptr) << text;
        app.tap(c->node());
    }
    // Letters of the shown input cells, left to right by their place on screen.
    std::string shownInput() {
        // Cells are sorted by their world x, so the result follows what a player sees even when
        // the display order differs. Equal positions fall back to the order of the letters.
        std::vector<std::pair<float, std::string>> shown;
        for (game::LetterCellVC* c : input().CellsInDisplayOrder())
            if (c->node().activeInHierarchy()) shown.emplace_back(c->node().worldRect().x, c->Letter());
        std::sort(shown.begin(), shown.end());
        std::string s;
        for (auto& [x, l] : shown) s += l;
        return s;
    }

    testing_support::TestApp app;
    game::GameController* board = nullptr;
    std::vector<std::shared_ptr<game::WordData>> levelWords_;
};

} // namespace board_test
