/*
 * Checks the saved progress of the game, its packs and its levels: defaults, file contents, state
 * changes and the adjustment of old records to changed content. level() and content() build small
 * content in memory, and LoadData of a provider combines it with a stored file or with defaults.
 * Changes reach the files through SaveData or ChangeData, so several tests load again to see what
 * was really stored. Reconciliation works on a record that already exists and brings it in line
 * with the current content.
 */
#include "content/GameData.h"
#include "content/LetterData.h"
#include "content/LevelData.h"
#include "content/PackData.h"
#include "content/WordData.h"
#include "core/Base64.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "progress/ProgressProviders.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace game;
using testing_support::TestApp;

namespace {

std::shared_ptr<const LevelData> level(int pack, int number, std::vector<std::string> words,
                                       SystemLanguage lang = SystemLanguage::English) {
    // The first argument gives pack 2, level 3 the number 203, which stays distinct between packs
    // while a pack has fewer than 100 levels.
    return std::make_shared<const LevelData>(pack * 100 + number, lang, pack, number,
                                             std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H"}, words);
}

// Content of `packs` packs with `levels` levels each.
std::shared_ptr<GameData> content(int packs, int levels, SystemLanguage lang = SystemLanguage::English) {
    // Packs and levels are numbered from 1, as the lookups in the tests expect.
    GameData::PackDatasMap map;
    for (int p = 1; p <= packs; ++p) {
        std::vector<std::shared_ptr<const LevelData>> ls;
        for (int l = 1; l <= levels; ++l) ls.push_back(level(p, l, {"BAD", "CAB"}, lang));
        map[p] = std::make_shared<const PackData>(lang, p, ls);
    }
    return std::make_shared<GameData>(lang, map);
}

// Dereferences both results unchecked, so the file must exist and hold valid Base64; the caller
// asserts that it exists first.
std::string decodedFile(const std::string& path) { return *Base64Decode(*engine::Files::readText(path)); }

} // namespace

TEST(Progress, FirstStartInALanguage) {
    TestApp app;
    auto gd = content(3, 4);
    GameProgressDataProvider games;
    PackProgressDataProvider packs;
    auto& g = games.LoadData(*gd);
    EXPECT_EQ(g.PackNumbersStatesDictionary().size(), 3u);
    EXPECT_EQ(g.GetPackState(1), PackState::Opened);
    EXPECT_EQ(g.GetPackState(2), PackState::Closed);
    // Pack records are made from the content alone. The first level starts open only in pack 1, in
    // step with the state of the packs above.
    auto& p1 = packs.LoadData(*gd->GetPackData(1));
    EXPECT_EQ(p1.GetLevelState(1), LevelState::Opened);
    EXPECT_EQ(p1.GetLevelState(2), LevelState::Closed);
    auto& p2 = packs.LoadData(*gd->GetPackData(2));
    EXPECT_EQ(p2.GetLevelState(1), LevelState::Closed) << "a later pack starts all closed";
    EXPECT_FALSE(engine::Files::exists(ProgressPaths::GameProgressFile(SystemLanguage::English))) << "loading never writes";
}

TEST(Progress, FilesLiveWhereTheyShouldAndHoldBase64) {
    TestApp app;
    auto gd = content(2, 3, SystemLanguage::Russian);
    LevelProgressDataProvider levels;
    auto rec = levels.LoadData(*gd->GetLevelData(2, 3));
    // The changes go through the returned pointer, and SaveData takes no record. The provider
    // therefore has to share this object with the caller, or the file would hold only defaults.
    rec->wordDataList[0]->Letters()[1]->SetState(true);
    rec->wordDataList[1]->SetDescriptionViewed(true);
    rec->TryAddAdditionalWord("ABBA");
    rec->SetHintUsed();
    ASSERT_TRUE(levels.SaveData());
    std::string path = app.dataDir() + "/GameData/Russian/packsProgress/pack_2/levelsProgress/level_3.json";
    ASSERT_TRUE(engine::Files::exists(path));
    // The letter states follow the order of the word: index 1 of BAD was opened, hence
    // [false,true,false]. The whole text is compared, so renaming or reordering a key breaks this
    // test as well as the reading of older files.
    EXPECT_EQ(decodedFile(path),
              R"({"language":"Russian","packNumber":2,"levelNumber":3,"wordDataDict":{"BAD":[false,true,false],"CAB":[false,false,false]},)"
              R"("wordDescriptionsViewedDict":{"BAD":false,"CAB":true},"foundedAdditionalWords":["ABBA"],"hintUsed":true})");
    auto back = levels.LoadData(*gd->GetLevelData(2, 3));
    // A new object shows that the checks below look at values read from the file, not at the
    // record changed above.
    EXPECT_NE(back, rec);
    ASSERT_EQ(back->WordDataList().size(), 2u);
    EXPECT_TRUE(back->WordDataList()[0]->Letters()[1]->IsOn());
    EXPECT_TRUE(back->WordDataList()[1]->DescriptionViewed());
    EXPECT_TRUE(back->HintUsed());
    // False because the word came back with the record, so a bonus word cannot be counted again
    // after a restart.
    EXPECT_FALSE(back->TryAddAdditionalWord("ABBA"));
}

TEST(Progress, DamagedFilesAreTreatedAsMissingWithOneErrorLine) {
    TestApp app;
    auto gd = content(2, 2);
    std::string gamePath = ProgressPaths::GameProgressFile(SystemLanguage::English);
    // The last text has a language, but "Open" is not a state name; "Opened" is. One bad state is
    // enough to refuse the whole file.
    for (std::string bad : {std::string(""), std::string("%%%"), Base64Encode("[1]"),
                            Base64Encode(R"({"packNumbersStates":{"1":"Opened"}})"),  // no language
                            Base64Encode(R"({"language":"English","packNumbersStates":{"1":"Open"}})")}) {
        engine::Files::writeTextAtomic(gamePath, bad);
        engine::Log::Capture log;
        GameProgressDataProvider games;
        auto& g = games.LoadData(*gd);
        EXPECT_EQ(g.GetPackState(1), PackState::Opened) << bad;
        // The last two texts list only pack 1, so a size of 2 shows that the record was built anew
        // from the content and not patched.
        EXPECT_EQ(g.PackNumbersStatesDictionary().size(), 2u) << bad;
        EXPECT_GE(log.count(engine::LogLevel::Error), 1) << bad;
    }
    // A state written as a number reads as its member.
    engine::Files::writeTextAtomic(gamePath, Base64Encode(R"({"language":"English","packNumbersStates":{"1":2,"2":"Opened"}})"));
    GameProgressDataProvider games;
    EXPECT_EQ(games.LoadData(*gd).GetPackState(1), PackState::Completed);
    // The stored text names no last played pack, and it then reads as 1.
    EXPECT_EQ(games.Data().LastPlayedPackNumber(), 1);
}

TEST(Progress, StateTransitions) {
    PackProgressData pack;
    pack.AddLevel(1, LevelState::Completed);
    pack.AddLevel(2, LevelState::Closed);
    // Returns true although nothing changes: for a level, true means it is open or further. A pack
    // in GameProgressData differs, as opening an open one returns false below.
    EXPECT_TRUE(pack.TryChangeStateToOpen(1));
    EXPECT_EQ(pack.GetLevelState(1), LevelState::Completed) << "opening a completed level leaves it completed";
    EXPECT_FALSE(pack.TryChangeStateToOpen(9));
    // Completing reports a change, so a level that is already completed gives false. A closed
    // level may be completed directly, without being opened first.
    EXPECT_FALSE(pack.TryChangeStateToComplete(1));
    EXPECT_TRUE(pack.TryChangeStateToComplete(2));
    EXPECT_TRUE(pack.AllLevelIsCompleted());
    // A level that is not in the record reads as closed and raises no error.
    EXPECT_EQ(pack.GetLevelState(9), LevelState::Closed);

    GameProgressData game;
    game.AddPack(1, PackState::Opened);
    EXPECT_FALSE(game.TryChangeStateToOpen(1)) << "already open";
    // A pack number already in the record is refused, so its state cannot be overwritten by adding
    // it again.
    EXPECT_FALSE(game.AddPack(1, PackState::Closed));
}

TEST(Progress, PackCompletesOnlyFromItsStoredRecord) {
    TestApp app;
    auto gd = content(2, 2);
    GameProgressDataProvider games;
    PackProgressDataProvider packs;
    // Both records are copied by value, so changes to p stay out of the provider until ChangeData.
    GameProgressData g = games.LoadData(*gd);
    PackProgressData p = packs.LoadData(*gd->GetPackData(1));
    p.TryChangeStateToComplete(1);
    p.TryChangeStateToComplete(2);
    // Both levels are complete in p, but the check asks the provider, whose record of pack 1 still
    // has them unfinished. Save the pack first, then complete it in the game record.
    EXPECT_FALSE(g.TryChangeStateToComplete(1, packs, *gd, 0)) << "the completion was not saved yet";
    packs.ChangeData(p);
    EXPECT_TRUE(g.TryChangeStateToComplete(1, packs, *gd, 0));
    EXPECT_FALSE(g.TryChangeStateToComplete(1, packs, *gd, 0)) << "already completed";
    // The last argument names a pack to treat as completed. With 2, pack 2 passes although none of
    // its levels was completed; the calls above pass 0 and get no such exception.
    EXPECT_TRUE(g.TryChangeStateToComplete(2, packs, *gd, 2)) << "the debug configuration's completed pack";
}

TEST(Progress, GameReconciliationAddsNewPacks) {
    struct Case { PackState third; PackState want4; LevelState want4Level1; };
    // The content has five packs and the record three. If pack 3 is completed, the player has
    // nothing left to play, so pack 4 opens with its first level. If pack 3 is still open, pack 4
    // stays closed. Pack 5 stays closed in both cases.
    for (Case c : {Case{PackState::Completed, PackState::Opened, LevelState::Opened},
                   Case{PackState::Opened, PackState::Closed, LevelState::Closed}}) {
        TestApp app;
        auto gd = content(5, 3);
        GameProgressDataProvider games;
        PackProgressDataProvider packs;
        GameProgressData stored;
        stored.language = SystemLanguage::English;
        stored.AddPack(1, PackState::Completed);
        stored.AddPack(2, PackState::Completed);
        stored.AddPack(3, c.third);
        games.ChangeData(stored);
        games.LoadData(*gd);
        ProgressReconciliation::CorrectGameProgressByChanges(games, packs, *gd);
        // A new provider has to read the file, so this proves that reconciliation saved its result
        // and did not only change the record in memory.
        GameProgressDataProvider reread;
        auto& g = reread.LoadData(*gd);
        EXPECT_EQ(g.GetPackState(4), c.want4);
        EXPECT_EQ(g.GetPackState(5), PackState::Closed);
        // The pack's own record must be opened too: by default a later pack has level 1 closed,
        // which would leave an open pack with nothing to play.
        PackProgressDataProvider packsReread;
        EXPECT_EQ(packsReread.LoadData(*gd->GetPackData(4)).GetLevelState(1), c.want4Level1);
    }
    // Content with fewer packs than the record: nothing changes, nothing is written.
    TestApp app;
    auto small = content(2, 1);
    GameProgressDataProvider games;
    PackProgressDataProvider packs;
    GameProgressData stored;
    for (int i = 1; i <= 3; ++i) stored.AddPack(i, PackState::Opened);
    games.ChangeData(stored);
    // ChangeData has just written this file. With it removed, finding it again after the call
    // would mean that reconciliation had written it.
    engine::Files::remove(ProgressPaths::GameProgressFile(SystemLanguage::English));
    ProgressReconciliation::CorrectGameProgressByChanges(games, packs, *small);
    EXPECT_FALSE(engine::Files::exists(ProgressPaths::GameProgressFile(SystemLanguage::English)));
}

TEST(Progress, LevelReconciliationKeepsSharedWordsAndAppendsNewOnes) {
    LevelProgressData rec;
    rec.AddWord("CAT");
    rec.AddWord("ACT");
    // Opens the A of ACT, the one piece of progress that has to survive the move from index 1 to
    // index 0.
    rec.WordDataList()[1]->Letters()[0]->SetState(true);
    auto lvl = level(1, 1, {"ACT", "TAC"});
    // The record takes the word list of the level: CAT is dropped, ACT keeps its open letter, and
    // TAC is added with its three letters hidden.
    ProgressReconciliation::CorrectLevelProgressByLevelDataChanges(rec, *lvl);
    ASSERT_EQ(rec.WordDataList().size(), 2u);
    EXPECT_EQ(rec.WordDataList()[0]->Word(), "ACT");
    EXPECT_TRUE(rec.WordDataList()[0]->Letters()[0]->IsOn());
    EXPECT_EQ(rec.WordDataList()[1]->Word(), "TAC");
    EXPECT_EQ(rec.WordDataList()[1]->GetHidenLettersCount(), 3);
    // A word already in the record is not added twice, so the size stays 2.
    rec.AddWord("ACT");
    EXPECT_EQ(rec.WordDataList().size(), 2u);
}
