// The daily pool as the game reads it: the build's pool of every language in calendar order,
// and a folder of level files read in level-number order, a bad file left out with one line.
#include "content/DailyPuzzlePool.h"
#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using game::DailyPuzzlePool;
using game::LevelData;
using game::SystemLanguage;

TEST(DailyPuzzlePool, TheBuildsPoolsAreInCalendarOrderWithIdsOfTheirOwn) {
    testing_support::TestApp app;
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Spanish, SystemLanguage::Russian, SystemLanguage::Turkish}) {
        SCOPED_TRACE(game::LanguageIdStringForType(language));
        const DailyPuzzlePool::Levels pool = DailyPuzzlePool::Load(language);
        // A pool shorter than three months would repeat a puzzle within a season.
        ASSERT_GE(pool.size(), 90u);
        for (std::size_t i = 0; i < pool.size(); ++i) {
            ASSERT_EQ(pool[i]->LevelNumber(), static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(pool[i]->Id(), 100001 + static_cast<std::int32_t>(i)) << "above every pack level's id";
            EXPECT_EQ(pool[i]->Language(), language);
        }
    }
}

TEST(DailyPuzzlePool, LevelFilesAreReadInLevelNumberOrderAndABadOneIsLeftOut) {
    testing_support::TestApp app;
    testing_support::TempDir folder;
    for (int number : {10, 2, 1}) {
        LevelData level(100000 + number, SystemLanguage::English, 1, number, {"C", "A", "T", "S", "X", "Y", "Z", "Q"},
                        {"CAT", "CATS"});
        ASSERT_TRUE(engine::Files::writeTextAtomic(folder.file("en_daily_" + std::to_string(number) + ".json"), level.EncodeData()));
    }
    ASSERT_TRUE(engine::Files::writeTextAtomic(folder.file("en_daily_3.json"), "{\"id\": 7, \"language\": \"English\", \"packNumber\": 1"));
    engine::Log::Capture log;
    DailyPuzzlePool::Levels files = DailyPuzzlePool::LoadFromFolder(folder.path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0]->LevelNumber(), 1);
    EXPECT_EQ(files[1]->LevelNumber(), 2);
    EXPECT_EQ(files[2]->LevelNumber(), 10) << "by number, not by file name";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    // Packed, the same levels in the same order.
    ASSERT_TRUE(game::LevelFilesArchive::Write(folder.path(), folder.file(game::LevelFilesArchive::kFileName)));
    DailyPuzzlePool::Levels packed = DailyPuzzlePool::LoadFromFolder(folder.path());
    ASSERT_EQ(packed.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(packed[i]->Equals(*files[i]));
}
