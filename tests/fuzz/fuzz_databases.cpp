// The SQLite files the game opens but did not write: the older edition's database (read once by
// the legacy import, `--legacy-data`) and a damaged working copy of a word database. The first
// byte picks the file and how the rest becomes it: the bytes of the file itself, or an SQL
// script run on an empty database (so the fuzzer reaches odd shapes: missing columns, NULLs,
// numbers where text belongs, views in place of tables).
#include "FuzzSupport.h"
#include "engine/World.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/node/Node.h"
#include "progress/LegacyDataFolder.h"
#include "progress/OldDataReader.h"
#include "progress/PlayerData.h"
#include "worddb/DatabaseController.h"
#include "worddb/SqliteConnection.h"
#include "worddb/WordsDatabaseManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

struct Setup {
    engine::World world{std::make_unique<engine::FixedStepClock>(1.0 / 60)};
    std::string legacyFolder;
    game::WordsDatabaseManager* words = nullptr;
    game::DatabaseController* wordsController = nullptr;

    Setup() {
        fuzz_support::useScratchAsDataFolder();
        legacyFolder = engine::Files::join(fuzz_support::scratchDir(), "legacy");
        engine::Files::createDirectories(legacyFolder);
        game::DesktopLegacyDataFolder::SetPath(legacyFolder);
        engine::Node& n = game::WordsDatabaseManager::CreateObject(world.persistentRoot());
        words = n.getComponent<game::WordsDatabaseManager>();
        wordsController = n.getComponent<game::DatabaseController>();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Statements a script may run: building tables, views and rows. Nothing that reaches outside
// the file (ATTACH, VACUUM INTO) or changes how it is kept (PRAGMA).
int authorize(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_TRANSACTION:
    case SQLITE_DROP_TABLE:
    case SQLITE_ALTER_TABLE: return SQLITE_OK;
    default: return SQLITE_DENY;
    }
}

// Builds the file from a script; false when the script is refused (the input is skipped).
bool buildFromScript(const std::string& path, const std::string& script) {
    std::string lower = script;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find("vacuum") != std::string::npos || lower.find('\0') != std::string::npos) return false;
    engine::Files::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 16);
    sqlite3_set_authorizer(db, authorize, nullptr);
    // A script that loops is cut short; what it built so far is the file.
    int steps = 0;
    sqlite3_progress_handler(db, 1000, [](void* p) { return ++*static_cast<int*>(p) > 200 ? 1 : 0; }, &steps);
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return engine::Files::exists(path);
}

void readLegacy(Setup& s) {
    engine::Prefs::deleteAll();
    game::OldDataReader::Reset();
    s.world.frame();  // the reader's previous connection goes with its node
    game::OldDataReader::Init(game::OldDataHost::Device);
    int answers = 0;
    bool opened = false;
    game::OldDataReader::TryLoadOldData(false, [&](bool ok) {
        ++answers;
        opened = ok;
    });
    if (answers != 1) __builtin_trap();
    std::int32_t value = 0;
    for (auto& member : game::EnumInfo<game::OldSetting>::members) (void)game::OldDataReader::TryGetSetting(member.second, value);
    // What the import makes of it: the player record, which must read back as written.
    game::PlayerData player;
    player.FillDataFromOldData([](std::string_view name) { return game::OldDataReader::SettingText(name); });
    if (player.Hints() < 0 || player.Scores() < 0) __builtin_trap();
    auto again = game::PlayerData::DecodeData(player.EncodeData());
    if (!again || again->Hints() != player.Hints() || again->Scores() != player.Scores()) __builtin_trap();
    if (opened) game::OldDataReader::DeleteOldData();
    game::OldDataReader::ImportFinished();
}

void readWords(Setup& s, const std::string& path) {
    using W = game::WordsDatabaseManager;
    (void)W::CheckDatabase(path, "1.0.0", W::IntegrityCheck::Skip);
    (void)W::ReadVersion(path);
    // A working copy the check finds fault with is replaced from the packaged file before use.
    if (W::CheckDatabase(path, "", W::IntegrityCheck::Run)) return;
    bool opened = false;
    s.wordsController->OpenFromCustomLocation(path, [&](bool ok) { opened = ok; });
    if (!opened) return;
    W::PrepareConnection(s.wordsController->Connection());
    (void)s.words->GetWordDescriptionsDictionary(1, {"GET", "NOT", "GET", ""});
    (void)s.words->GetShortDefinitions({"GET", "ONE"});
    (void)s.words->IsExist("GET");
    s.wordsController->Connection()->close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::quiet();
    if (size == 0) return 0;
    Setup& s = setup();
    const bool legacy = data[0] % 2 == 0;
    const bool script = (data[0] / 2) % 2 == 1;
    const std::string path = legacy ? engine::Files::join(s.legacyFolder, game::OldDataReader::kDatabaseFileName)
                                    : engine::Files::join(fuzz_support::scratchDir(), "words_en.db");
    const std::string rest = fuzz_support::text(data + 1, size - 1);
    if (script) {
        if (!buildFromScript(path, rest)) return 0;
    } else {
        engine::Files::writeBytesAtomic(path, rest.data(), rest.size());
    }
    if (legacy) readLegacy(s);
    else readWords(s, path);
    engine::Files::remove(path);
    return 0;
}
