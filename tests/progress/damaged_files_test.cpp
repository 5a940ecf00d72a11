// Stored files that are damaged or cannot be read: nothing the intact files know is lost, and a
// file that cannot be read is never written over.
#include "app/StartupManager.h"
#include "content/GameData.h"
#include "content/GameDataManager.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressProviders.h"
#include "settings/LocalizationManager.h"
#include "settings/SettingsManager.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) { return engine::Files::readText(path).value_or("<none>"); }

// Finds the copies set aside for one file: names in the same folder that start with the file's
// name and ".damaged-". rfind with position 0 can match at the start alone, so pack.json.damaged-1
// is taken for pack.json and old_pack.json.damaged-1 is not.
std::vector<std::string> damagedCopies(const std::string& path) {
    engine::SaveQueue::shared().flush();  // listed from the disk
    std::vector<std::string> out;
    fs::path p(path);
    for (auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename().string().rfind(p.filename().string() + ".damaged-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// Two packs of three levels. The player finished pack 1, finished level 1 of pack 2 and found
// one word of level 2 of pack 2.
class StoredProgress : public ::testing::Test {
protected:
    TestApp app;
    TempDir content;
    std::shared_ptr<const GameData> data;

    // Indexed [pack - 1][level - 1]. SetUp writes the records from this table and the tests
    // compare what they load with it, so a change here changes both sides.
    const std::vector<std::vector<LevelState>> truth = {
        {LevelState::Completed, LevelState::Completed, LevelState::Completed},
        {LevelState::Completed, LevelState::Opened, LevelState::Closed}};

    // Writes six level files, builds the game data from them, then stores game, pack and level
    // records that agree with each other. That agreement lets a test damage one and expect the
    // others to make up for it. A failed ASSERT ends SetUp, and gtest then skips the test body.
    void SetUp() override {
        int id = 0;
        for (int pack = 1; pack <= 2; ++pack)
            for (int level = 1; level <= 3; ++level) {
                std::string file = content.path() + "/pack_" + std::to_string(pack) + "/en_level_" + std::to_string(pack) +
                                   "_" + std::to_string(level) + ".json";
                fs::create_directories(fs::path(file).parent_path());
                LevelData l(++id, SystemLanguage::English, pack, level, {"a", "b", "c", "d", "e", "f", "g", "h"},
                            {"bad", "cab", "fed"});
                ASSERT_TRUE(engine::Files::writeTextAtomic(file, l.EncodeData()));
            }
        data = GameDataManager::GenerateGameDataFromFolder(SystemLanguage::English, content.path());
        ASSERT_EQ(data->PacksCount(), 2);

        GameProgressData game;
        game.FillDataFromGameData(*data);
        game.SetStateMandatory(1, PackState::Completed);
        game.SetStateMandatory(2, PackState::Opened);
        game.SetLastPlayedLevelAndPack(2, 2);
        GameProgressDataProvider games;
        games.ChangeData(game);
        for (int pack = 1; pack <= 2; ++pack) {
            PackProgressData record;
            record.FillDataFromPackData(*data->GetPackData(pack));
            for (int level = 1; level <= 3; ++level) {
                LevelState s = truth[pack - 1][level - 1];
                record.SetStateMandatory(level, s);
                // A closed level gets no level record, so level 3 of pack 2 has its state in the
                // pack record and no file of its own.
                if (s == LevelState::Closed) continue;
                auto progress = std::make_shared<LevelProgressData>();
                if (s == LevelState::Completed) {
                    progress->FillDataCompletedLevel(*data->GetLevelData(pack, level));
                } else {
                    // Level 2 of pack 2 starts with its letters off and then has the whole first
                    // word turned on. That word is the mark by which the damage test tells a kept
                    // level record from one begun again.
                    progress->FillDataFromLevelDataWithLetterStates(*data->GetLevelData(pack, level), false);
                    progress->WordDataList().front()->SetStateAllLetters(true);
                }
                LevelProgressDataProvider levels;
                levels.ChangeData(progress);
            }
            PackProgressDataProvider packs;
            packs.ChangeData(record);
        }
    }

    // A new provider for each pack loads the states afresh instead of using a record the test
    // already holds. They are copied out while the provider behind the reference is still alive,
    // in the shape of truth, so the two compare whole.
    std::vector<std::vector<LevelState>> loadedLevelStates() {
        std::vector<std::vector<LevelState>> out;
        for (int pack = 1; pack <= 2; ++pack) {
            PackProgressDataProvider packs;
            PackProgressData& record = packs.LoadData(*data->GetPackData(pack));
            out.push_back({record.GetLevelState(1), record.GetLevelState(2), record.GetLevelState(3)});
        }
        return out;
    }
};

// Five sets of files times five kinds of damage give 25 rounds over one fixture. Each round starts
// from what the loads of the round before left on disk.
TEST_F(StoredProgress, DamagedRecordsAreRebuiltFromTheRecordsBelowKeptAsideAndReplaced) {
    const std::string gameFile = ProgressPaths::GameProgressFile(SystemLanguage::English);
    const std::string pack1 = ProgressPaths::PackProgressFile(SystemLanguage::English, 1);
    const std::string pack2 = ProgressPaths::PackProgressFile(SystemLanguage::English, 2);
    const std::string level22 = ProgressPaths::LevelProgressFile(SystemLanguage::English, 2, 2);
    // make turns the good text into the damaged one. It is called again after the load, to compare
    // with the copy set aside, so it must give the same text each time for the same input.
    struct Damage {
        const char* what;
        std::function<std::string(const std::string&)> make;
    };
    // The last two are proper Base64 around proper JSON, so decoding alone does not show them up:
    // one has the wrong type at the top, the other is an object with nothing in it.
    const std::vector<Damage> damages = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"not Base64", [](const std::string&) { return std::string("%%%% not base64 ####"); }},
        {"an array", [](const std::string&) { return Base64Encode("[1]"); }},
        {"an empty object", [](const std::string&) { return Base64Encode("{}"); }},
    };
    // level22 must stay last. Its damage loses the found word for good, and the rounds of the
    // other sets expect that word to be on still.
    const std::vector<std::vector<std::string>> fileSets = {{gameFile}, {pack1}, {pack2}, {gameFile, pack2}, {level22}};
    for (auto& files : fileSets) {
        for (auto& damage : damages) {
            SCOPED_TRACE(files.front() + (files.size() > 1 ? " and more" : "") + ": " + damage.what);
            std::map<std::string, std::string> good;
            for (auto& f : files) {
                good[f] = readAll(f);
                // Copies left by earlier rounds go first, or the count of exactly one below would
                // include them. damagedCopies returns a finished list, so nothing is removed from
                // a folder while it is being walked.
                for (auto& old : damagedCopies(f)) fs::remove(old);
                ASSERT_TRUE(engine::Files::writeTextAtomic(f, damage.make(good[f])));
            }
            engine::Log::Capture log;
            GameProgressDataProvider games;
            // The game record is loaded before the packs. In the set with both files damaged, the
            // test has not loaded pack 2's record yet, and the state of pack 2 must come out as
            // Opened all the same.
            GameProgressData& game = games.LoadData(*data);
            EXPECT_EQ(game.GetPackState(1), PackState::Completed);
            EXPECT_EQ(game.GetPackState(2), PackState::Opened);
            EXPECT_EQ(game.LastPlayedPackNumber(), 2);
            EXPECT_EQ(game.LastPlayedLevelNumber(), 2);
            EXPECT_EQ(loadedLevelStates(), truth);
            // The level record has nothing below it but the content: it starts again, and the
            // pack record still says what the player reached.
            LevelProgressDataProvider levels;
            auto level = levels.LoadData(*data->GetLevelData(2, 2));
            EXPECT_EQ(level->WordDataList().front()->AllLettersIsOn(), files.front() != level22);
            for (auto& f : files) {
                // Kept aside as it was, and replaced at once by a record that reads.
                auto aside = damagedCopies(f);
                ASSERT_EQ(aside.size(), 1u) << f;
                EXPECT_EQ(readAll(aside.front()), damage.make(good[f]));
                EXPECT_NE(readAll(f), damage.make(good[f]));
                EXPECT_EQ(log.countContaining(f + " is damaged"), 1) << f;
            }
        }
    }
}

// Makes the game, pack and level file unreadable in turn, loads and changes records, tries to
// save, and then finds the file's text unchanged. The level file comes last because in its round
// the pack save can go through with level 3 changed, and a later round would compare that pack
// with truth.
TEST_F(StoredProgress, AFileThatCannotBeReadIsNeverWrittenOverAndPlayGoesOn) {
    const std::vector<std::string> files = {ProgressPaths::GameProgressFile(SystemLanguage::English),
                                            ProgressPaths::PackProgressFile(SystemLanguage::English, 2),
                                            ProgressPaths::LevelProgressFile(SystemLanguage::English, 2, 2)};
    for (auto& file : files) {
        SCOPED_TRACE(file);
        const std::string before = readAll(file);
        engine::Files::injectReadFault(file);
        engine::Log::Capture log;
        // Play on from what the other files know, in memory.
        GameProgressDataProvider games;
        GameProgressData& game = games.LoadData(*data);
        EXPECT_EQ(game.GetPackState(2), PackState::Opened);
        EXPECT_EQ(loadedLevelStates(), truth);
        PackProgressDataProvider packs;
        packs.LoadData(*data->GetPackData(2)).TryChangeStateToOpen(3);
        LevelProgressDataProvider levels;
        levels.LoadData(*data->GetLevelData(2, 2));
        // At least one save must report failure. The && stops at the first that does, so when
        // games.SaveData() fails the pack and level saves are not called.
        EXPECT_FALSE(games.SaveData() && packs.SaveData() && levels.SaveData());
        EXPECT_EQ(log.countContaining(file + " exists but cannot be read"), 1);
        // Unreadable is not the same as damaged: the content may be sound, so there is no message
        // of damage and, below, no copy set aside.
        EXPECT_EQ(log.countContaining("is damaged"), 0);
        engine::Files::clearReadFaults();
        EXPECT_EQ(readAll(file), before);
        EXPECT_TRUE(damagedCopies(file).empty());
    }
}

// Whole starts of the game over a persistent folder one fault has touched.
TEST(DamagedFilesAtStart, EveryStartFinishesAndKeepsWhatTheFilesHold) {
    // damage runs after the prompts are answered and before the startup scene loads; check runs
    // once the start has finished or its steps have run out.
    struct Case {
        const char* what;
        std::function<void(TestApp&)> damage;
        std::function<void(TestApp&)> check;
        bool promptsOwed = false;  // the answers are in the file that cannot be read
    };
    // A function and not a string: the list of cases is built before the first TestApp exists, and
    // the folder must be asked for while the round's own app is alive.
    auto prefsPath = [] { return engine::Files::join(engine::Files::persistentDataDir(), engine::Prefs::kFileName); };
    const std::vector<Case> cases = {
        {"player record unreadable",
         [](TestApp&) {
             PlayerData p;
             p.FillDefaultData(5);
             p.ModifyScores(250);
             ASSERT_TRUE(engine::Files::writeTextAtomic(PlayerDataProvider::FilePath(), p.EncodeData()));
             engine::Files::injectReadFault(PlayerDataProvider::FilePath());
         },
         [](TestApp&) {
             // Sends the running game's player back through the save while the fault still stands.
             // The file must come through with its 250 points, whatever the game holds in memory.
             GameDataManager::Instance()->ChangePlayerData(GameDataManager::Instance()->PlayerData());
             engine::Files::clearReadFaults();
             auto stored = PlayerData::DecodeData(readAll(PlayerDataProvider::FilePath()));
             ASSERT_TRUE(stored);
             EXPECT_EQ(stored->Scores(), 250);
         }},
        {"preferences unreadable",
         [&](TestApp&) {
             ASSERT_TRUE(engine::Files::writeTextAtomic(
                 prefsPath(), R"({"KVR_appPolicyAccepted":1,"KVR_userAge":30,"qpz_numberOfStarts":41})"));
             engine::Prefs::unload();
             engine::Files::injectReadFault(prefsPath());
         },
         [&](TestApp&) {
             // The fault goes first, then unload drops the values in memory, so the next getInt
             // reads the file again and finds 41. A start that had written its own count over it
             // would have left another number.
             engine::Files::clearReadFaults();
             engine::Prefs::unload();
             EXPECT_EQ(engine::Prefs::getInt(SettingsManager::k_numberOfStarts), 41);
         },
         true},
        {"start counter at its maximum",
         [](TestApp&) {
             engine::Prefs::setInt(SettingsManager::k_numberOfStarts, std::numeric_limits<int>::max());
             engine::Prefs::save();
         },
         [](TestApp&) {
             EXPECT_EQ(SettingsManager::Instance()->NumberOfStarts(), std::numeric_limits<int>::max());
         }},
        {"start counter beyond an int",
         [&](TestApp&) {
             // 99999999999 is above the int maximum of 2147483647. It counts as nothing stored, so
             // this start becomes number 1.
             ASSERT_TRUE(engine::Files::writeTextAtomic(
                 prefsPath(), R"({"KVR_appPolicyAccepted":1,"KVR_userAge":30,"qpz_numberOfStarts":99999999999})"));
             engine::Prefs::unload();
         },
         [](TestApp&) { EXPECT_EQ(SettingsManager::Instance()->NumberOfStarts(), 1); }},
        {"preferences padded with junk",
         [&](TestApp&) {
             // The junk alone is twice the size limit, so the file is well over it. The counter
             // must still be read: 6 stored, plus this start, is 7.
             std::string junk(2 * engine::Prefs::kMaxFileBytes, 'x');
             ASSERT_TRUE(engine::Files::writeTextAtomic(
                 prefsPath(), R"({"KVR_appPolicyAccepted":1,"KVR_userAge":30,"qpz_numberOfStarts":6,"junk":")" + junk + "\"}"));
             engine::Prefs::unload();
         },
         [&](TestApp&) {
             EXPECT_EQ(SettingsManager::Instance()->NumberOfStarts(), 7);
             EXPECT_FALSE(engine::Prefs::hasKey("junk"));
             engine::SaveQueue::shared().flush();
             EXPECT_LT(fs::file_size(prefsPath()), engine::Prefs::kMaxFileBytes);
         }},
        {"temporary files of interrupted writes",
         [](TestApp&) {
             std::string dir = engine::Files::join(engine::Files::persistentDataDir(), "PlayerData");
             fs::create_directories(dir);
             for (const char* name : {"player.json.tmp1_0", "player.json.tmp99999_3"})
                 ASSERT_TRUE(engine::Files::writeTextAtomic(engine::Files::join(dir, name), "half"));
             // Older than this process: written by an earlier run.
             for (auto& e : fs::directory_iterator(dir))
                 fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         [](TestApp&) {
             std::string dir = engine::Files::join(engine::Files::persistentDataDir(), "PlayerData");
             for (auto& e : fs::directory_iterator(dir))
                 EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        app.answeredFirstStartPrompts();
        c.damage(app);
        app.loadScene("StartupScene");
        // stepUntil gives false when 600 steps pass without the condition. That is the expected
        // end when the answers sit in the unreadable file: the start is still waiting for the
        // prompts and is not initialized.
        bool started =
            app.stepUntil([] { return StartupManager::Instance() && StartupManager::Instance()->IsInitialized(); }, 600);
        EXPECT_EQ(started, !c.promptsOwed);
        c.check(app);
    }
}

} // namespace
