// The game's saves on the worker thread, as a player meets them: progress made in a level
// survives the application being backgrounded and then ended without another frame.
#include "engine/core/SaveQueue.h"
#include "engine/platform/AppLifecycle.h"
#include "play/GameFlowFixture.h"

#include <fstream>
#include <sstream>

using namespace play_test;

namespace {

// The file as a new start would find it: straight from the disk, past the queue.
std::string onDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool wordFoundIn(const std::string& levelRecord, const std::string& word) {
    auto record = game::LevelProgressData::DecodeData(levelRecord);
    if (!record) return false;
    for (auto& w : record->WordDataList())
        if (w->Word() == word) return w->AllLettersIsOn();
    return false;
}

} // namespace

TEST_F(GameFlowTest, ABackgroundedGameThatIsEndedKeepsItsProgress) {
    startGame();
    const std::string levelFile = game::ProgressPaths::LevelProgressFile(game::SystemLanguage::English, 1, 1);
    // A disk so slow that nothing is written unless someone waits for it.
    engine::SaveQueue::shared().setHeld(true);
    const int score0 = player().Scores();
    submit("FOR");
    ASSERT_TRUE(wordOpen("FOR"));
    app.step(2);
    const std::string playerFile = game::PlayerDataProvider::FilePath();
    EXPECT_FALSE(wordFoundIn(onDisk(levelFile), "FOR"));

    // The pause saves the level and the player record, and returns once they are on disk.
    app.backend().scheduleInput([] { engine::AppLifecycle::setPaused(true); });
    app.step();
    // Ended here: no frame, no flush, no teardown runs before a new start reads the files.
    EXPECT_TRUE(wordFoundIn(onDisk(levelFile), "FOR"));
    auto onDiskPlayer = game::PlayerData::DecodeData(onDisk(playerFile));
    ASSERT_TRUE(onDiskPlayer);
    EXPECT_EQ(onDiskPlayer->Scores(), score0 + 15);
    EXPECT_EQ(engine::SaveQueue::shared().pendingCount(), 0u);
}
