// The development scene: a real English level of the packaged content on the board, drawn.
// Set LETTERBLOOM_SCREENSHOT_DIR to keep the pictures.
#include "board/BoardScene.h"
#include "board/BoardSceneSC.h"
#include "board/GameController.h"
#include "board/WordCellVC.h"
#include "board/WordsListViewVC.h"
#include "content/LevelData.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Screenshot;
using testing_support::TestApp;

TEST(BoardScene, ShowsPackOneLevelOneWithSomeWordsOpen) {
    TestApp app;
    game::RegisterBoardScene(app.world().scenes());
    Screenshot shot(app, 1080, 1920);
    Log::Capture log;
    app.loadScene(game::kBoardSceneName);
    app.step(30);
    shot.saveIfAsked("board_scene");
    EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error)[0]);
}
