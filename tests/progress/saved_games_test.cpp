// Saved games as archives, the safe unpacking of archives, and moving progress by backup.
#include "content/LevelData.h"
#include "content/WordData.h"
#include "content/LetterData.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Prefs.h"
#include "progress/ArchiveService.h"
#include "progress/PlayerDataProvider.h"
#include "progress/DailyPuzzleData.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressProviders.h"
#include "progress/SavedGamesServiceDesktop.h"
#include "progress/UriDataString.h"
#include "progress/ZipArchive.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

using namespace game;
using testing_support::TempDir;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// Every file under a folder with its bytes: the whole stored state of an installation.
std::map<std::string, std::string> snapshot(const std::string& root) {
    // A write still waiting in the queue would be absent from the folder walk below, so two
    // snapshots could differ by timing alone. The flush has to come before the walk.
    engine::SaveQueue::shared().flush();  // listed from the disk
    // Keys are paths relative to the root, so snapshots of two installations in different
    // temporary folders can be compared name by name. A file that cannot be read is kept with the
    // text "?" instead of vanishing from the map.
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = engine::Files::readText(e.path().string()).value_or("?");
    return out;
}

// An archive written with libzip directly, so it can hold what the game would never write.
struct RawEntry {
    // The name goes into the archive unchecked, so "../x" or an absolute path is possible.
    std::string name, bytes;
    // When set, the entry is marked as a symbolic link and its bytes are the link's target.
    bool link = false;
};
// The ASSERT macros need a void function, and a failed one leaves only this helper: the calling
// test goes on.
void writeRawZip(const std::string& path, const std::vector<RawEntry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_TRUE(z);
    for (auto& e : entries) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it no earlier than
        // zip_close, so the entries must stay alive and unchanged until then, which the reference
        // to the caller's vector gives.
        zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name;
        // A ZIP entry made on Unix has its file mode in the upper 16 bits of the external
        // attributes, hence the shift. Octal 0120000 is the symbolic link type and 0777 the
        // permissions.
        if (e.link) zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    // The archive is written here; until this call nothing of the entries is on disk, so its
    // result is the one that matters.
    ASSERT_EQ(zip_close(z), 0);
}

// The id joins pack and number: pack 2, level 3 gives 203, which stays unique while a pack has
// fewer than 100 levels. The words use only the letters a to h, and so does "dab", which is left
// out of the list so that a test can add it as an extra word.
LevelData level(int pack, int number) {
    return LevelData(pack * 100 + number, SystemLanguage::English, pack, number, {"a", "b", "c", "d", "e", "f", "g", "h"},
                     {"bad", "cab", "fed"});
}

// A player `packs` packs into English (three levels each, all completed, their letters open),
// with one level of the next pack half found, and a wallet.
void storeProgress(int packs, int hints, int scores) {
    GameProgressData game;
    game.language = SystemLanguage::English;
    // The loop runs one past `packs`: with packs = 2, packs 1 and 2 are Completed and pack 3 is
    // Opened.
    for (int p = 1; p <= packs + 1; ++p) game.AddPack(p, p <= packs ? PackState::Completed : PackState::Opened);
    game.SetLastPlayedLevelAndPack(packs + 1, 1);
    GameProgressDataProvider().ChangeData(game);
    for (int p = 1; p <= packs + 1; ++p) {
        PackProgressData pack;
        pack.language = SystemLanguage::English;
        pack.packNumber = p;
        // In the pack after the completed ones only level 1 is Opened, while levels 2 and 3 stay
        // Closed.
        for (int l = 1; l <= 3; ++l)
            pack.AddLevel(l, p <= packs ? LevelState::Completed : (l == 1 ? LevelState::Opened : LevelState::Closed));
        PackProgressDataProvider().ChangeData(pack);
        // Only levels that were reached get a record of their own: with packs = 2 that is 3 + 3 +
        // 1 = 7 records.
        for (int l = 1; l <= (p <= packs ? 3 : 1); ++l) {
            auto record = std::make_shared<LevelProgressData>();
            record->FillDataFromLevelDataWithLetterStates(level(p, l), p <= packs);
            // The open level gets one word of its three with every letter on, so a restore has a
            // partly solved level to carry over as well as finished ones.
            if (p > packs) record->wordDataList[0]->SetStateAllLetters(true);
            LevelProgressDataProvider().ChangeData(record);
        }
    }
    PlayerData player;
    player.FillDefaultData(hints);
    // Set after the defaults are filled in, so that whatever the fill leaves in this field is
    // replaced.
    player.scores = scores;
    PlayerDataProvider provider;
    provider.ChangeData(player);
    // Progress also lives in the preferences, not just in the data files. The backup test reads
    // this flag back on the second machine.
    engine::Prefs::setInt("kFirstTutorialCompleted", 1);
    engine::Prefs::save();
}

// The unpacking thread answers in a frame after it is done: frames run until then.
bool answeredWithin(TestApp& app, const bool& called) {
    // The loop gives up after 20000 rounds, roughly twenty seconds of sleeping plus the frames, so
    // a lost answer fails the test instead of hanging it. The sleep leaves the worker time to
    // finish and is skipped once the answer is in.
    for (int i = 0; i < 20000 && !called; ++i) {
        app.step();
        if (!called) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return called;
}

std::string progressOnly(const std::map<std::string, std::string>& files, const std::string& name) {
    auto it = files.find(name);
    return it == files.end() ? "<none>" : it->second;
}

} // namespace

TEST(SavedGames, RecordTextsArePercentEncodedAndComeBackUnchanged) {
    // Space and quote become %20 and %22, the tilde stays as it is, and the Cyrillic letter is
    // escaped byte by byte from its UTF-8 form, D0 96, in upper-case hex.
    EXPECT_EQ(UriDataString::Escape("a b\"c~Ж"), "a%20b%22c~%D0%96");
    // "%41 stays %41" shows that the percent sign itself must be escaped. Left alone, it would
    // come back from Unescape as "A stays A".
    for (std::string text : {std::string(""), std::string("plain"), std::string("say \"hi\" — да, çok güzel ¿sí?"),
                             std::string("%41 stays %41"), std::string("\n\t{}")})
        EXPECT_EQ(UriDataString::Unescape(UriDataString::Escape(text)), text);
    // These cover no digit after the percent sign, one digit, a digit that is not hex, and a good
    // beginning with a broken end. The whole text is refused, not just its tail.
    for (const char* bad : {"%", "%4", "%G0", "abc%"}) EXPECT_FALSE(UriDataString::Unescape(bad)) << bad;
}

TEST(SavedGames, TheDesktopServiceKeepsArchivesInTheChosenFolder) {
    TestApp app;
    TempDir synced;
    // The folder belongs to the class, not to one service object, so it has to be set before
    // PathOf or any service call, and each test that uses it sets its own.
    SavedGamesServiceDesktop::SetFolder(synced.path());
    SavedGamesServiceDesktop service;
    std::vector<bool> saved;
    for (auto& [name, text] : {std::pair{"a first", "one \"quoted\" text"}, std::pair{"b/second", "два"},
                               std::pair{"c third", "three"}})
        service.SaveGame(name, text, [&](bool ok) { saved.push_back(ok); });
    // No frame is run between the calls and this check: the desktop service answers before
    // SaveGame returns.
    EXPECT_EQ(saved, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(fs::path(SavedGamesServiceDesktop::PathOf("b/second")).parent_path(), fs::path(synced.path()))
        << "a name is one file name, whatever it holds";

    // The marker text tells a callback that never ran from one that was given an empty text.
    std::string loaded = "<not called>";
    service.LoadGame("b/second", [&](std::string t) { loaded = std::move(t); });
    EXPECT_EQ(loaded, "два");
    service.LoadGame("nobody", [&](std::string t) { loaded = std::move(t); });
    EXPECT_EQ(loaded, "");

    // One archive damaged by a sync conflict: its place in the listing is an empty text.
    std::ofstream(SavedGamesServiceDesktop::PathOf("b/second"), std::ios::trunc) << "conflict";
    std::vector<std::string> all;
    service.LoadAllGamesFromCloud([&](std::vector<std::string> texts) { all = std::move(texts); });
    // Three archives give three texts. Dropping the damaged one would move "three" to another
    // index and break the match between position and saved game.
    EXPECT_EQ(all, (std::vector<std::string>{"one \"quoted\" text", "", "three"}));

    bool deleted = false;
    service.DeleteGame("a first", [&](bool ok) { deleted = ok; });
    EXPECT_TRUE(deleted);
    // The first call removed the archive, so the same request now has nothing to delete and
    // answers false.
    service.DeleteGame("a first", [&](bool ok) { deleted = ok; });
    EXPECT_FALSE(deleted);

    SavedGamesServiceDummy dummy;
    dummy.LoadAllGamesFromCloud([&](std::vector<std::string> texts) { all = std::move(texts); });
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], UriDataString::Unescape(SavedGamesServiceDummy::kSampleRecord));
    dummy.DeleteGame("x", [&](bool ok) { deleted = ok; });
    EXPECT_TRUE(deleted);
    EXPECT_EQ(dummy.dummyGames.size(), 4u);
}

// The metadata of an archive from another machine: a field of the wrong kind refuses the
// archive (it used to throw out of the read), and extreme figures never overflow the next save.
TEST(SavedGames, AnArchiveWithDamagedMetadataIsRefusedAndItsFiguresStayInRange) {
    TestApp app;
    TempDir synced;
    SavedGamesServiceDesktop::SetFolder(synced.path());
    const std::string path = SavedGamesServiceDesktop::PathOf("slot");
    // Each text is valid JSON with a single field of the wrong kind: a number for a string, a
    // string for a number, a fraction for a whole number, and null. The game entry beside it is
    // sound, so only the metadata can cause the refusal.
    for (const char* meta : {R"({"description":5})", R"({"playedSeconds":"1"})", R"({"savedAt":1.5})", R"({"savedAt":null})"}) {
        writeRawZip(path, {{SavedGameArchive::kMetadataEntry, meta}, {SavedGameArchive::kGameEntry, "text"}});
        std::string error;
        EXPECT_FALSE(SavedGameArchive::Read(path, error)) << meta;
        EXPECT_EQ(error, "the saved game's description is damaged") << meta;
    }
    SavedGamesServiceDesktop service;
    // These figures sit at the ends of the signed 64-bit range, where one step further no longer
    // fits, or are negative. SaveGame then writes over the slot that holds them, and the result
    // must still read back with a play time of zero or more.
    for (const char* meta : {R"({"playedSeconds":9223372036854775807,"savedAt":0})",
                             R"({"playedSeconds":-5,"savedAt":-9223372036854775808})",
                             R"({"playedSeconds":10,"savedAt":9223372036854775807})"}) {
        writeRawZip(path, {{SavedGameArchive::kMetadataEntry, meta}, {SavedGameArchive::kGameEntry, "text"}});
        bool saved = false;
        service.SaveGame("slot", "next", [&](bool ok) { saved = ok; });
        ASSERT_TRUE(saved) << meta;
        std::string error;
        auto content = SavedGameArchive::Read(path, error);
        ASSERT_TRUE(content) << error;
        EXPECT_GE(content->metadata.playedSeconds, 0) << meta;
        EXPECT_EQ(content->text, "next");
    }
}

TEST(SavedGames, UnpackingRefusesArchivesThatLeaveTheFolderOrAreTooLargeAndChangesNothing) {
    TestApp app;
    // The limits are tiny so that each case passes just one of them: five entries against 4, 1001
    // bytes against 1000, and 900 + 900 = 1800 bytes against 1500 though each file alone is
    // allowed.
    ZipLimits limits;
    limits.maxEntries = 4;
    limits.maxEntryBytes = 1000;
    limits.maxTotalBytes = 1500;
    struct Case {
        const char* name;
        std::vector<RawEntry> entries;
        bool truncate = false;
    };
    // Where a harmless "ok.txt" comes before the bad entry, an unpacker that wrote files as it
    // went would already have replaced the old one by the time it refused. The nested case begins
    // inside the folder and leaves it only once the dots are resolved.
    const std::vector<Case> cases = {
        {"zip slip", {{"ok.txt", "fine"}, {"../escaped.txt", "out"}}},
        {"absolute path", {{"/tmp/absolute.txt", "out"}}},
        {"nested slip", {{"a/../../escaped.txt", "out"}}},
        {"a link", {{"link", "/etc/passwd", true}}},
        {"too many entries", {{"1", "x"}, {"2", "x"}, {"3", "x"}, {"4", "x"}, {"5", "x"}}},
        {"one entry too large", {{"big.txt", std::string(1001, 'z')}}},
        {"too large together", {{"a.txt", std::string(900, 'z')}, {"b.txt", std::string(900, 'z')}}},
        {"truncated", {{"ok.txt", std::string(600, 'q')}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::ofstream(folder.file("ok.txt")) << "the old one";
        const std::string archive = folder.file("in.zip");
        writeRawZip(archive, c.entries);
        // A ZIP file ends with its directory and a closing record of at least 22 bytes, so cutting
        // 30 bytes removes that record and a reader can no longer find the entries.
        if (c.truncate) fs::resize_file(archive, fs::file_size(archive) - 30);
        // Taken after the archive is written and cut, because the archive lies in the same folder
        // and is part of the snapshot.
        auto before = snapshot(folder.path());
        // The answer starts as true, so the check for false passes only if the callback really set
        // it.
        bool answer = true, called = false;
        ArchiveService::ExtractZipFile(archive, [&](bool ok) { answer = ok, called = true; }, limits);
        ASSERT_TRUE(answeredWithin(app, called));
        EXPECT_FALSE(answer);
        EXPECT_EQ(snapshot(folder.path()), before);
        // The snapshot sees only what is inside the folder, while both slip cases resolve to a
        // file in its parent, so that place is checked separately.
        EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escaped.txt"));
    }
    // A sound archive lands whole beside itself, replacing what has its names.
    TempDir folder;
    std::ofstream(folder.file("ok.txt")) << "the old one";
    writeRawZip(folder.file("in.zip"), {{"ok.txt", "the new one"}, {"sub/deep.txt", "deep"}, {"__MACOSX/._ok.txt", "junk"}});
    bool answer = false, called = false;
    ArchiveService::ExtractZipFile(folder.file("in.zip"), [&](bool ok) { answer = ok, called = true; }, limits);
    ASSERT_TRUE(answeredWithin(app, called));
    EXPECT_TRUE(answer);
    EXPECT_EQ(engine::Files::readText(folder.file("ok.txt")), "the new one");
    EXPECT_EQ(engine::Files::readText(folder.file("sub/deep.txt")), "deep");
    EXPECT_FALSE(fs::exists(folder.file("__MACOSX")));
    // The three files are in.zip, ok.txt and sub/deep.txt.
    EXPECT_EQ(snapshot(folder.path()).size(), 3u) << "no staging folder left behind";
}

TEST(ProgressBackup, ABackupRestoredOnAnotherMachineGivesBackTheSameProgress) {
    TempDir carried;
    const std::string archive = carried.file("progress.lbsave");
    std::map<std::string, std::string> original;
    std::string originalText;
    {
        // The first installation ends with this block, so the archive in `carried` is the only
        // thing that reaches the second one.
        TestApp first;
        storeProgress(2, 14, 300);
        original = snapshot(first.dataDir());
        originalText = ProgressBackup::Create();
        std::string error;
        ASSERT_TRUE(ProgressBackup::ExportTo(archive, error)) << error;
        auto back = SavedGameArchive::Read(archive, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->text, originalText) << "the archive reads back identically";
    }
    TestApp second;
    std::string error;
    auto plan = ProgressBackup::PlanRestoreFrom(archive, error);
    ASSERT_TRUE(plan) << error;
    EXPECT_FALSE(plan->changes.empty());
    ASSERT_TRUE(ProgressBackup::Apply(*plan, error)) << error;
    auto restored = snapshot(second.dataDir());
    // Only the game and player folders have to match byte for byte; the preferences are checked
    // through the flag below.
    for (auto& [name, bytes] : original)
        if (name.rfind("GameData/", 0) == 0 || name.rfind("PlayerData/", 0) == 0) {
            EXPECT_EQ(progressOnly(restored, name), bytes) << name;
        }
    EXPECT_EQ(engine::Prefs::getInt("kFirstTutorialCompleted"), 1);
    // This holds only while Create puts nothing into the text that differs between machines or
    // moments, such as the time of the export.
    EXPECT_EQ(ProgressBackup::Create(), originalText);
    // Restoring the same backup again changes nothing.
    plan = ProgressBackup::PlanRestoreFrom(archive, error);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->Empty());
    EXPECT_TRUE(plan->changes.empty());
}

TEST(ProgressBackup, ARestoreOntoAMoreAdvancedPlayerLosesNothing) {
    TestApp app;
    storeProgress(1, 3, 50);
    const DateTime jan2{2027, 1, 2, 12, 0, 0}, jan1{2027, 1, 1, 12, 0, 0};
    {
        DailyPuzzleData daily;  // the backup's: a later day, a lower best score
        daily.Solve("en", jan1, 10);
        daily.Solve("en", jan2, 30);
        ASSERT_TRUE(daily.Save());
    }
    const std::string older = ProgressBackup::Create();
    engine::Files::remove(ProgressPaths::LevelProgressFile(SystemLanguage::English, 2, 1));
    // Now neither side is ahead in everything: this machine has more packs and 900 points against
    // 50, the backup has 3 hints against 1. A restore that simply picked one side would fail
    // below.
    storeProgress(3, 1, 900);  // further on, fewer hints
    {
        DailyPuzzleData daily;  // this machine's: an earlier day, a better score, and Russian
        // The object is new rather than loaded, so the two English solves stored for the backup
        // are not in it.
        daily.Solve("en", jan1, 80);
        daily.Solve("ru", jan1, 5);
        ASSERT_TRUE(daily.Save());
    }
    // The older backup knew of an extra word this machine never found.
    Json j = Json::parse(older);
    {
        // Inside the JSON a level record is an encoded string, filed by pack and then level, so it
        // has to be decoded, changed and encoded again. This one is pack 1, level 2.
        auto rec = LevelProgressData::DecodeData(j["languages"]["English"]["levels"]["1"]["2"].get<std::string>());
        rec->TryAddAdditionalWord("dab");
        j["languages"]["English"]["levels"]["1"]["2"] = rec->EncodeData();
    }
    std::string error;
    auto plan = ProgressBackup::PlanRestore(j.dump(), error);
    ASSERT_TRUE(plan) << error;
    ASSERT_TRUE(ProgressBackup::Apply(*plan, error)) << error;

    GameProgressDataProvider games;
    std::unique_ptr<GameProgressData> game = GameProgressData::DecodeData(
        engine::Files::readText(ProgressPaths::GameProgressFile(SystemLanguage::English)).value());
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(game->GetPackState(p), PackState::Completed) << p;
    auto pack3 = PackProgressData::DecodeData(engine::Files::readText(ProgressPaths::PackProgressFile(SystemLanguage::English, 3)).value());
    EXPECT_TRUE(pack3->AllLevelIsCompleted());
    auto level = LevelProgressData::DecodeData(engine::Files::readText(ProgressPaths::LevelProgressFile(SystemLanguage::English, 1, 2)).value());
    for (auto& w : level->WordDataList()) EXPECT_TRUE(w->AllLettersIsOn());
    EXPECT_EQ(level->FoundedAdditionalWords(), std::vector<std::string>{"dab"});
    auto player = PlayerData::DecodeData(engine::Files::readText(PlayerDataProvider::FilePath()).value());
    EXPECT_EQ(player->Hints(), 3) << "the higher count wins";
    EXPECT_EQ(player->Scores(), 900);
    const DailyPuzzleData daily = DailyPuzzleData::Load();
    // The merged record takes from both sides: two solves and the later day from the backup, the
    // best score of 80 from this machine.
    EXPECT_EQ(daily.Get("en"), (DailyPuzzleData::Record{2, 80, DailyPuzzleData::DayNumber(jan2)}));
    EXPECT_EQ(daily.Get("ru"), (DailyPuzzleData::Record{1, 5, DailyPuzzleData::DayNumber(jan1)}));
}

TEST(ProgressBackup, DamagedForeignOrNewerBackupsAreRefusedAndNothingChanges) {
    TestApp app;
    storeProgress(1, 5, 10);
    TempDir other;
    std::string good;
    {
        std::string error;
        ASSERT_TRUE(ProgressBackup::ExportTo(other.file("good.lbsave"), error));
        good = ProgressBackup::Create();
    }
    // Wraps any text in a well-formed archive, so a refusal must come from the record inside and
    // not from the ZIP reading.
    auto writeText = [&](const std::string& name, const std::string& text) {
        std::string error;
        SavedGameArchive::Write(other.file(name), text, {}, error);
        return other.file(name);
    };
    // Every variant is the good backup with one thing changed, which ties each refusal to that
    // change.
    Json newer = Json::parse(good);
    newer["version"] = ProgressBackup::kFormatVersion + 1;
    Json foreign = Json::parse(good);
    foreign["format"] = "some-other-game";
    Json badRecord = Json::parse(good);
    badRecord["languages"]["English"]["packs"]["1"] = "bm90IGEgcmVjb3Jk";
    Json wrongPlace = Json::parse(good);
    // The record itself reads well but carries pack number 1, which disagrees with the key 7 it is
    // filed under.
    wrongPlace["languages"]["English"]["packs"]["7"] = wrongPlace["languages"]["English"]["packs"]["1"];
    Json badPath = Json::parse(good);
    badPath["languages"]["English"]["packs"]["../1"] = badPath["languages"]["English"]["packs"]["1"];

    const std::string truncated = other.file("truncated.lbsave");
    fs::copy_file(other.file("good.lbsave"), truncated);
    fs::resize_file(truncated, fs::file_size(truncated) / 2);
    const std::string slip = other.file("slip.lbsave");
    writeRawZip(slip, {{"../game.txt", "x"}, {"metadata.json", "{}"}});
    const std::string oversized = other.file("oversized.lbsave");
    // 40 << 20 is 41,943,040 bytes of one repeated character, which compress to a small file. The
    // limit therefore has to apply to the unpacked size.
    writeRawZip(oversized, {{"game.txt", std::string(40u << 20, '7')}, {"metadata.json", "{}"}});
    const std::string foreignZip = other.file("photos.lbsave");
    writeRawZip(foreignZip, {{"holiday.jpg", "jpeg"}});

    struct Case {
        const char* name;
        std::string path;
        const char* says;
    } cases[] = {
        {"truncated", truncated, "ZIP"},
        {"zip slip", slip, "leave"},
        {"oversized", oversized, "larger"},
        {"another program's archive", foreignZip, "not a saved game"},
        {"another program's record", writeText("foreign.lbsave", foreign.dump()), "not a progress backup"},
        {"not a record", writeText("text.lbsave", "hello"), "damaged"},
        {"newer format", writeText("newer.lbsave", newer.dump()), "newer version"},
        {"a record that does not read", writeText("bad.lbsave", badRecord.dump()), "does not read"},
        {"a record filed under another pack", writeText("moved.lbsave", wrongPlace.dump()), "belongs elsewhere"},
        {"a pack key that is a path", writeText("path.lbsave", badPath.dump()), "not a pack number"},
    };
    // One snapshot serves all the cases, since none of them may change anything. The archives lie
    // in another folder and do not show up in it.
    const auto before = snapshot(app.dataDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ProgressBackup::PlanRestoreFrom(c.path, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(snapshot(app.dataDir()), before);
    }
    // A stored file that cannot be read at the moment is never written over by a restore.
    engine::Files::injectReadFault(PlayerDataProvider::FilePath());
    std::string error;
    EXPECT_FALSE(ProgressBackup::PlanRestoreFrom(other.file("good.lbsave"), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // The snapshot below reads every file, so with the fault still in place the player file would
    // come back as "?" and the comparison would fail.
    engine::Files::clearReadFaults();
    EXPECT_EQ(snapshot(app.dataDir()), before);
}

TEST(ProgressBackup, AKillDuringARestoreLeavesTheOldStateOrTheNextStartFinishesIt) {
    TempDir carried;
    {
        TestApp first;
        storeProgress(3, 20, 700);
        std::string error;
        ASSERT_TRUE(ProgressBackup::ExportTo(carried.file("p.lbsave"), error));
    }
    // The two rounds stop the restore at its two critical points: after staging, when the live
    // files must still count, and after the commit, when the new state must win.
    for (bool committed : {false, true}) {
        SCOPED_TRACE(committed);
        TestApp app;
        storeProgress(1, 2, 5);
        const auto before = snapshot(app.dataDir());
        std::string error;
        auto plan = ProgressBackup::PlanRestoreFrom(carried.file("p.lbsave"), error);
        ASSERT_TRUE(plan) << error;
        ASSERT_TRUE(ProgressBackup::Stage(*plan, error)) << error;
        if (committed) {
            ASSERT_TRUE(ProgressBackup::Commit(*plan, error)) << error;
        }
        // The process dies here; the next start runs:
        engine::Prefs::unload();
        ProgressBackup::FinishInterruptedRestore();
        // The staging folder has to be gone on either path, or a later start would find the
        // remains of this restore.
        EXPECT_FALSE(fs::exists(fs::path(app.dataDir()) / ProgressBackup::kStagingFolder));
        auto after = snapshot(app.dataDir());
        if (!committed) {
            EXPECT_EQ(after, before);
        } else {
            auto player = PlayerData::DecodeData(engine::Files::readText(PlayerDataProvider::FilePath()).value());
            EXPECT_EQ(player->Hints(), 20);
            // Level 3 of pack 3 exists only in the backup: the local player's last record is pack
            // 2, level 1.
            EXPECT_TRUE(engine::Files::exists(ProgressPaths::LevelProgressFile(SystemLanguage::English, 3, 3)));
        }
    }
}
