/*
 * Gathers stored progress into one JSON text and merges such a text back into what this machine
 * holds. PlanRestore only reads: it decodes both sides, merges them and returns the files,
 * preferences and change lines that would result. Apply then runs Stage, Commit and
 * FinishInterruptedRestore in that order, and the last of these also runs on its own at a start to
 * finish or drop what an earlier run left. The staging folder on disk is the only state the steps
 * share. Create and PlanRestore flush the save queue first, because they find records by listing
 * folders.
 */
#include "progress/ProgressBackup.h"

#include "content/LetterData.h"
#include "content/WordData.h"
#include "core/DictionaryExtensions.h"
#include "core/SystemLanguage.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SaveQueue.h"
#include "progress/DailyPuzzleData.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "progress/ProgressProviders.h"
#include "progress/ProgressRecords.h"
#include "progress/SavedGamesServiceDesktop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>

namespace game {
namespace fs = std::filesystem;

namespace {
// The preferences that travel: what the player has already been shown. Each is a flag stored
// as 1/0, merged by taking the higher. Consent answers stay with the machine they were given on.
constexpr const char* kPreferences[] = {"kFirstTutorialCompleted", "kShuffleLettersTutorialCompleted",
                                        "qpz_notShowFirstTutorial"};
// Kept apart from the flags because it is text and has no higher value to take: the backup's
// language is used only where none is stored.
constexpr const char* kSavedLanguageKey = "QPZ_savedLanguage";

// Plans and bundles hold paths relative to the data folder, which differs between machines. With
// the root "/data", "/data/GameData/x" becomes "GameData/x"; a path outside the root comes back
// unchanged.
std::string relativeToData(const std::string& path) {
    const std::string& root = engine::Files::persistentDataDir();
    if (path.rfind(root + "/", 0) == 0) return path.substr(root.size() + 1);
    return path;
}

// Accepts just one spelling of each number, so a key or folder name and the path built again from
// its number always agree. "12" gives 12; "", "0", "-3", "012" and "12a" give nothing.
std::optional<std::int32_t> positiveNumber(std::string_view s) {
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer catches trailing characters ("12a") and the error code catches values beyond
    // 32 bits; the leading-zero test keeps "07" from standing for the same entry as "7".
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < 1 || (s.size() > 1 && s[0] == '0'))
        return std::nullopt;
    return v;
}

// The numbers N of the entries named "<prefix>N<suffix>" in a folder.
std::vector<std::int32_t> numberedEntries(const std::string& folder, const std::string& prefix, const std::string& suffix) {
    std::vector<std::int32_t> out;
    std::error_code ec;
    // Uses the error-code forms, so a folder that is missing or cannot be listed ends the loop
    // instead of throwing; the caller then gets the numbers found so far, or none.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The name must be longer than prefix and suffix together. That leaves at least one
        // character for the number and keeps the length passed to substr below from wrapping
        // around. "level_7.json" has 12 characters, 6 and 5 of them fixed, which leaves "7".
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (auto n = positiveNumber(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size())))
            out.push_back(*n);
    }
    // Folder listings come in no fixed order; sorting by value puts 2 before 10.
    std::sort(out.begin(), out.end());
    return out;
}

// An absent file and an unreadable one look the same to callers here; PlanRestore tells them apart
// in its last loop, before it returns a plan.
std::optional<std::string> storedText(const std::string& path) {
    std::string text;
    if (engine::Files::readText(path, text) != engine::ReadStatus::Ok) return std::nullopt;
    return text;
}

// Null stands for a file that is absent, unreadable or does not decode, so callers treat all three
// as "no record of my own".
template <typename R>
std::unique_ptr<R> storedRecord(const std::string& path) {
    auto text = storedText(path);
    return text ? R::DecodeData(*text) : nullptr;
}

// Built once, on the first call, from the enum's own member table, so a language added to the enum
// is backed up without a change here.
const std::vector<SystemLanguage>& progressLanguages() {
    static const std::vector<SystemLanguage> languages = [] {
        std::vector<SystemLanguage> out;
        for (auto& [name, language] : EnumInfo<SystemLanguage>::members) out.push_back(language);
        return out;
    }();
    return languages;
}

// Counts over all packs of one language; PlanRestore compares the count before and after the
// merge.
std::int64_t completedLevels(const std::map<std::int32_t, PackProgressData>& packs) {
    std::int64_t n = 0;
    for (auto& [number, pack] : packs)
        for (auto& [level, state] : pack.LevelNumbersStatesDictionary()) n += state == LevelState::Completed;
    return n;
}

// Takes the higher state for each number, so the order of the enumerators decides which one wins.
// Numbers known only to `into` stay as they are. The result tells whether `into` changed, and
// callers write a file only then.
template <typename Map>
bool mergeStates(Map& into, const Map& from) {
    bool changed = false;
    for (auto& [number, state] : from) {
        auto* mine = into.find(number);
        if (!mine) {
            into.add(number, state);
            changed = true;
        } else if (state > *mine) {
            *mine = state;
            changed = true;
        }
    }
    return changed;
}

// Adds what the other record has and takes nothing away: words, open letters, viewed descriptions,
// extra words and the hint flag. Returns true only when something was added, so merging the same
// record a second time reports no change.
bool mergeLevel(LevelProgressData& into, const LevelProgressData& from) {
    bool changed = false;
    for (auto& word : from.WordDataList()) {
        // A missing word is added before the loop below, which then finds it and copies its open
        // letters like those of a word that was there already.
        if (!into.HasWord(word->Word())) {
            into.AddWord(word->Word());
            changed = true;
        }
        for (auto& mine : into.wordDataList) {
            if (mine->Word() != word->Word()) continue;
            const auto& theirs = word->Letters();
            // Letters are matched by position up to the shorter of the two lists. Only closed
            // letters are opened: on/off/off merged with off/off/on gives on/off/on.
            for (std::size_t i = 0; i < mine->Letters().size() && i < theirs.size(); ++i)
                if (theirs[i]->IsOn() && !mine->Letters()[i]->IsOn()) {
                    mine->Letters()[i]->SetState(true);
                    changed = true;
                }
            if (word->DescriptionViewed() && !mine->DescriptionViewed()) {
                mine->SetDescriptionViewed(true);
                changed = true;
            }
        }
    }
    // The call stands before `changed ||` on purpose: the other way round, the first change would
    // short-circuit it and the remaining extra words would not be added.
    for (auto& extra : from.FoundedAdditionalWords()) changed = into.TryAddAdditionalWord(extra) || changed;
    if (from.HintUsed() && !into.HintUsed()) {
        into.SetHintUsed();
        changed = true;
    }
    return changed;
}

// Throwing lets the helpers and nested lambdas give up the whole plan from any depth, without
// passing an error back through each loop.
[[noreturn]] void refuse(const std::string& why) { throw RecordReadError(why); }

// For records held in the backup as stored text. A value that is not text, or text that does not
// decode, refuses the whole restore; `what` names the record in the message.
template <typename R>
R decodeOrRefuse(const Json& value, const std::string& what) {
    if (!value.is_string()) refuse(what + " is not a stored record");
    auto record = R::DecodeData(value.get<std::string>());
    if (!record) refuse(what + " does not read");
    return std::move(*record);
}

// Lies below the persistent data folder, beside the files it will replace.
std::string stagingFolder() { return engine::Files::join(engine::Files::persistentDataDir(), ProgressBackup::kStagingFolder); }
} // namespace

// Builds the text from what is on disk, not from the records held in memory. A part that is absent
// gets no key, and PlanRestore accepts that for all parts except "languages".
std::string ProgressBackup::Create() {
    // The records are found by listing their folders: a record saved a moment ago must be there.
    engine::SaveQueue::shared().flush();
    Json backup;
    backup["format"] = kFormat;
    backup["version"] = kFormatVersion;
    // The player record goes in as a plain JSON object, unlike the game, pack and level records,
    // which stay in their stored form. PlanRestore therefore reads it with FillDataFromDictionary
    // and not with DecodeData.
    if (auto player = storedRecord<PlayerData>(PlayerDataProvider::FilePath()))
        backup["player"] = Json::parse(player->GenerateJsonDataString());
    Json prefs = Json::object();
    // Only keys that exist are copied. A flag that was never set stays out of the backup, so the
    // restore cannot mistake it for a stored 0.
    for (const char* key : kPreferences)
        if (engine::Prefs::hasKey(key)) prefs[key] = engine::Prefs::getInt(key);
    backup["preferences"] = prefs;
    if (engine::Prefs::hasKey(kSavedLanguageKey)) backup["savedLanguage"] = engine::Prefs::getString(kSavedLanguageKey);
    // Checked with accept first because parse would throw on a damaged file and end the whole
    // backup; this way only the daily record is left out.
    if (auto daily = storedText(DailyPuzzleData::FilePath()); daily && Json::accept(*daily)) backup["daily"] = Json::parse(*daily);

    Json languages = Json::object();
    for (SystemLanguage language : progressLanguages()) {
        const std::string folder = ProgressPaths::LanguageFolder(language);
        // A language without a folder was never saved, so it gets no entry at all.
        if (!engine::Files::isDirectory(folder)) continue;
        Json entry;
        // Decoding serves only as a test: the stored text itself goes into the backup, unchanged.
        // PlanRestore refuses a backup over a single record that does not read, so such a record
        // must be kept out here.
        auto keep = [](const std::string& path, auto decoded) -> std::optional<std::string> {
            auto text = storedText(path);
            if (!text) return std::nullopt;
            if (!decoded(*text)) {
                engine::Log::error("ProgressBackup: " + path + " does not read; left out of the backup");
                return std::nullopt;
            }
            return text;
        };
        if (auto game = keep(ProgressPaths::GameProgressFile(language),
                             [](const std::string& t) { return GameProgressData::DecodeData(t) != nullptr; }))
            entry["game"] = *game;
        Json packs = Json::object(), levels = Json::object();
        const std::string packsFolder = engine::Files::join(folder, "packsProgress");
        // The numbers come from the pack folders, not from the game record. A pack whose own
        // record is missing or damaged still has its level records saved below.
        for (std::int32_t pack : numberedEntries(packsFolder, "pack_", "")) {
            if (auto text = keep(ProgressPaths::PackProgressFile(language, pack),
                                 [](const std::string& t) { return PackProgressData::DecodeData(t) != nullptr; }))
                packs[std::to_string(pack)] = *text;
            Json packLevels = Json::object();
            // Spelled by hand because a folder is listed here; it must match the layout that
            // ProgressPaths::LevelProgressFile builds, or the levels are not found.
            const std::string levelsFolder = packsFolder + "/pack_" + std::to_string(pack) + "/levelsProgress";
            for (std::int32_t level : numberedEntries(levelsFolder, "level_", ".json"))
                if (auto text = keep(ProgressPaths::LevelProgressFile(language, pack, level),
                                     [](const std::string& t) { return LevelProgressData::DecodeData(t) != nullptr; }))
                    packLevels[std::to_string(level)] = *text;
            // Levels are nested by pack and then by level, so level 7 of pack 2 is
            // levels["2"]["7"].
            if (!packLevels.empty()) levels[std::to_string(pack)] = packLevels;
        }
        entry["packs"] = packs;
        entry["levels"] = levels;
        // The enum's name is the key; PlanRestore turns it back with enumFromName and refuses a
        // name it does not know.
        languages[std::string(enumName(language))] = entry;
    }
    backup["languages"] = languages;
    return backup.dump();
}

// Writes no progress of its own: the merges work on decoded copies and the outcome is collected in
// the plan. Each failure sets `error` and returns nothing, so a caller never holds half a plan.
std::optional<ProgressBackup::Plan> ProgressBackup::PlanRestore(const std::string& text, std::string& error) {
    // With exceptions turned off, text that is not JSON comes back as a discarded value, which the
    // next test catches.
    Json backup = Json::parse(text, nullptr, false);
    if (backup.is_discarded() || !backup.is_object()) {
        error = "the backup is damaged (not a readable record)";
        return std::nullopt;
    }
    // The format name is tested before the version, so that JSON from elsewhere is reported as not
    // being a backup and not as a damaged one.
    auto format = backup.find("format");
    if (format == backup.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        error = "this is not a progress backup of Letterbloom";
        return std::nullopt;
    }
    auto version = backup.find("version");
    if (version == backup.end() || !version->is_number_integer() || version->get<long long>() < 1) {
        error = "the backup is damaged (no format version)";
        return std::nullopt;
    }
    // Versions from 1 up to kFormatVersion go on. With kFormatVersion at 1, a backup marked 2 is
    // refused here, before any record in it is read.
    if (version->get<long long>() > kFormatVersion) {
        error = "the backup was made by a newer version of the game (format " + std::to_string(version->get<long long>()) +
                "); update the game to restore it";
        return std::nullopt;
    }

    engine::SaveQueue::shared().flush();  // the folders are listed, as for a backup
    Plan plan;
    try {
        // The wallet.
        if (auto p = backup.find("player"); p != backup.end()) {
            auto theirs = PlayerData::FillDataFromDictionary(p->is_object() ? &*p : nullptr);
            if (!theirs) refuse("the player record does not read");
            std::unique_ptr<PlayerData> mine = storedRecord<PlayerData>(PlayerDataProvider::FilePath());
            PlayerData merged = mine ? *mine : PlayerData();
            // Without a player record here, the merge starts from defaults with 0 hints, so that
            // this machine's starting hints do not compete with the count in the backup.
            if (!mine) merged.FillDefaultData(0);
            const PlayerData before = merged;
            // The higher count wins and the two are not added, so restoring the same backup twice
            // gives nothing extra: 4 hints here and 10 in the backup give 10, not 14.
            merged.hints = std::max(merged.hints, theirs->hints);
            merged.scores = std::max(merged.scores, theirs->scores);
            merged.additionalWordsFoundedCount = std::max(merged.additionalWordsFoundedCount, theirs->additionalWordsFoundedCount);
            merged.disableAds = merged.disableAds || theirs->disableAds;
            // Only real differences become change lines. The ads flag passes through the same
            // numbers, so turning it on shows as 0 to 1.
            auto note = [&](const char* key, std::int64_t b, std::int64_t a) {
                if (a != b) plan.changes.push_back({key, "", b, a});
            };
            note("kBackupHints", before.hints, merged.hints);
            note("kBackupScore", before.scores, merged.scores);
            note("kBackupExtraWords", before.additionalWordsFoundedCount, merged.additionalWordsFoundedCount);
            note("kBackupAdsOff", before.disableAds, merged.disableAds);
            // No change line has been added before the wallet's, so a non-empty list means the
            // wallet changed. A player record that does not exist here is written even when its
            // numbers equal the defaults.
            if (!mine || plan.changes.size() > 0)
                plan.files.emplace_back(relativeToData(PlayerDataProvider::FilePath()), merged.EncodeData());
        }

        if (auto prefs = backup.find("preferences"); prefs != backup.end()) {
            if (!prefs->is_object()) refuse("the preferences are damaged");
            for (const char* key : kPreferences) {
                auto v = prefs->find(key);
                if (v == prefs->end()) continue;
                if (!v->is_number_integer()) refuse(std::string("the preference ") + key + " is damaged");
                int theirs = v->get<int>();
                // A key missing here is taken even when the backup holds 0; otherwise only a
                // higher value is, so a flag already at 1 is not set back.
                if (!engine::Prefs::hasKey(key) || engine::Prefs::getInt(key) < theirs) plan.preferences.emplace_back(key, theirs);
            }
        }
        if (auto language = backup.find("savedLanguage"); language != backup.end()) {
            if (!language->is_string()) refuse("the saved language is damaged");
            if (!engine::Prefs::hasKey(kSavedLanguageKey)) plan.savedLanguage = language->get<std::string>();
        }

        // The daily puzzle's record, reconciled as its copies are: per language the later
        // rewarded day with its streak, and the higher best score.
        if (auto daily = backup.find("daily"); daily != backup.end()) {
            if (!daily->is_object()) refuse("the daily puzzle's record is damaged");
            const DailyPuzzleData mine = DailyPuzzleData::Load();
            DailyPuzzleData merged = mine;
            merged.Reconcile(DailyPuzzleData::DecodeData(daily->dump()));
            // Comparing the encoded forms shows whether reconciling changed anything, without
            // going through the fields one by one.
            if (merged.EncodeData() != mine.EncodeData())
                plan.files.emplace_back(relativeToData(DailyPuzzleData::FilePath()), merged.EncodeData());
        }

        auto languages = backup.find("languages");
        // The one part that must be present: Create writes "languages" even when it is empty, so
        // its absence means the backup is not whole.
        if (languages == backup.end() || !languages->is_object()) refuse("the backup holds no progress");
        for (auto& item : languages->items()) {
            // Named, not a structured binding: clang 14 (the fuzz build) cannot capture a binding.
            const std::string name = item.key();
            auto& entry = item.value();
            auto language = enumFromName<SystemLanguage>(name);
            if (!language) refuse("unknown language '" + name + "'");
            if (!entry.is_object()) refuse("the progress of " + name + " is damaged");
            // Each record carries its own language and numbers, and they must agree with the keys
            // it was found under. Otherwise a record of pack 3 filed under pack 2 would be written
            // to the path of pack 2.
            auto check = [&](bool ok, const std::string& what) {
                if (!ok) refuse(what + " of " + name + " belongs elsewhere");
            };

            // Packs first: the count of completed levels is what the player sees change.
            std::map<std::int32_t, PackProgressData> packsBefore, packsAfter;
            for (std::int32_t n : numberedEntries(ProgressPaths::LanguageFolder(*language) + "/packsProgress", "pack_", ""))
                if (auto mine = storedRecord<PackProgressData>(ProgressPaths::PackProgressFile(*language, n)))
                    packsBefore.emplace(n, *mine);
            // The untouched copy stays for the level count below; merging goes on in packsAfter
            // only.
            packsAfter = packsBefore;
            if (auto packs = entry.find("packs"); packs != entry.end()) {
                if (!packs->is_object()) refuse("the pack records of " + name + " are damaged");
                for (auto& [key, value] : packs->items()) {
                    auto n = positiveNumber(key);
                    if (!n) refuse("pack '" + key + "' of " + name + " is not a pack number");
                    PackProgressData theirs = decodeOrRefuse<PackProgressData>(value, "the record of pack " + key);
                    check(theirs.Language() == *language && theirs.PackNumber() == *n, "the record of pack " + key);
                    auto mine = packsAfter.find(*n);
                    // Stays true for a pack that has no record here: it is taken over whole and
                    // must be written.
                    bool changed = true;
                    if (mine == packsAfter.end()) packsAfter.emplace(*n, theirs);
                    else changed = mergeStates(mine->second.levelNumbersStatesDictionary, theirs.LevelNumbersStatesDictionary());
                    if (changed)
                        plan.files.emplace_back(relativeToData(ProgressPaths::PackProgressFile(*language, *n)),
                                                packsAfter.at(*n).EncodeData());
                }
            }
            // With 12 completed levels before and 15 after, the line reads 12 to 15. Packs that
            // only gained open levels are written too, but give no line here.
            if (auto b = completedLevels(packsBefore), a = completedLevels(packsAfter); a != b)
                plan.changes.push_back({"kBackupLevelsCompleted", name, b, a});

            if (auto game = entry.find("game"); game != entry.end()) {
                GameProgressData theirs = decodeOrRefuse<GameProgressData>(*game, "the game record");
                check(theirs.Language() == *language, "the game record");
                auto mine = storedRecord<GameProgressData>(ProgressPaths::GameProgressFile(*language));
                auto packsCompleted = [](const GameProgressData& g) {
                    std::int64_t n = 0;
                    for (auto& [p, s] : g.PackNumbersStatesDictionary()) n += s == PackState::Completed;
                    return n;
                };
                // With no record of its own this machine takes theirs, and `!mine` skips the
                // merge, which would only compare the record with itself.
                GameProgressData merged = mine ? *mine : theirs;
                bool changed = !mine || mergeStates(merged.packNumbersStatesDictionary, theirs.PackNumbersStatesDictionary());
                if (changed) {
                    plan.files.emplace_back(relativeToData(ProgressPaths::GameProgressFile(*language)), merged.EncodeData());
                    // A pack that merely opened changes the file without changing this count, so
                    // the file can be planned with no line for the player.
                    if (std::int64_t b = mine ? packsCompleted(*mine) : 0, a = packsCompleted(merged); a != b)
                        plan.changes.push_back({"kBackupPacksCompleted", name, b, a});
                }
            }

            std::int64_t levelsChanged = 0;
            if (auto levels = entry.find("levels"); levels != entry.end()) {
                if (!levels->is_object()) refuse("the level records of " + name + " are damaged");
                for (auto& [packKey, packLevels] : levels->items()) {
                    auto pack = positiveNumber(packKey);
                    if (!pack || !packLevels.is_object()) refuse("pack '" + packKey + "' of " + name + " is damaged");
                    for (auto& [levelKey, value] : packLevels.items()) {
                        auto level = positiveNumber(levelKey);
                        if (!level) refuse("level '" + levelKey + "' of " + name + " is not a level number");
                        LevelProgressData theirs = decodeOrRefuse<LevelProgressData>(value, "the record of level " + packKey + "-" + levelKey);
                        // A level record must match in language, pack and level, since all three
                        // make up the path it is written to.
                        check(theirs.Language() == *language && theirs.PackNumber() == *pack && theirs.LevelNumber() == *level,
                              "the record of level " + packKey + "-" + levelKey);
                        const std::string path = ProgressPaths::LevelProgressFile(*language, *pack, *level);
                        auto mine = storedRecord<LevelProgressData>(path);
                        // mergeLevel changes `mine` in place and the line below encodes that
                        // merged record. When nothing was added, the level is neither written nor
                        // counted.
                        if (mine && !mergeLevel(*mine, theirs)) continue;
                        plan.files.emplace_back(relativeToData(path), mine ? mine->EncodeData() : theirs.EncodeData());
                        ++levelsChanged;
                    }
                }
            }
            // This pair is not a before and after of one total: it starts at 0 and ends at the
            // number of level records that will be written.
            if (levelsChanged > 0) plan.changes.push_back({"kBackupLevelRecords", name, 0, levelsChanged});
        }
    } catch (const std::exception& e) {
        // Refusals and JSON type errors alike end here as one message; the half-built plan is
        // dropped.
        error = std::string("the backup is damaged: ") + e.what();
        return std::nullopt;
    }
    // A stored file that cannot be read now is not written over (it may read again later).
    for (auto& [relative, content] : plan.files) {
        std::string ignored;
        // Only an unreadable target stops the restore. An absent one is the normal case for a
        // record that is new to this machine.
        if (engine::Files::readText(engine::Files::join(engine::Files::persistentDataDir(), relative), ignored) ==
            engine::ReadStatus::Unreadable) {
            error = "the stored file " + relative + " cannot be read; nothing was changed";
            return std::nullopt;
        }
    }
    return plan;
}

// One staged bundle (every changed file and preference) written and flushed once, and a small
// marker after it: the restore costs one flush more than the writes themselves.
bool ProgressBackup::Stage(const Plan& plan, std::string& error) {
    std::error_code ec;
    // Staging from an earlier restore goes first. A marker left in the folder would otherwise
    // commit the new bundle before Commit is called.
    fs::remove_all(stagingFolder(), ec);
    Json bundle;
    bundle["files"] = Json::object();
    for (auto& [relative, content] : plan.files) bundle["files"][relative] = content;
    bundle["preferences"] = Json::object();
    for (auto& [key, value] : plan.preferences) bundle["preferences"][key] = value;
    if (!plan.savedLanguage.empty()) bundle["savedLanguage"] = plan.savedLanguage;
    // When the bundle cannot be written, the partly filled staging folder is removed again and the
    // stored progress has not been touched.
    if (!engine::Files::writeTextAtomic(engine::Files::join(stagingFolder(), kBundleFile), bundle.dump())) {
        error = "cannot write the restore into " + stagingFolder();
        fs::remove_all(stagingFolder(), ec);
        return false;
    }
    return true;
}

// The marker's presence is what counts; its content is not read. Call it only after Stage has
// succeeded, because from here on FinishInterruptedRestore carries the bundle out.
bool ProgressBackup::Commit(const Plan&, std::string& error) {
    if (!engine::Files::writeTextAtomic(engine::Files::join(stagingFolder(), kCommitFile), "1")) {
        error = "cannot commit the restore in " + stagingFolder();
        return false;
    }
    return true;
}

// Does nothing without a staging folder, so it can run at each start. It takes its work from the
// bundle on disk and not from a Plan, so it works the same after Apply and after a restart.
void ProgressBackup::FinishInterruptedRestore() {
    const std::string staging = stagingFolder();
    if (!engine::Files::exists(staging)) return;
    std::error_code ec;
    std::string text;
    Json bundle;
    // The bundle stays a null value when the marker is missing or the text cannot be read, and is
    // a discarded one when the text does not parse. The object test below treats these alike and
    // drops the staging.
    if (engine::Files::exists(engine::Files::join(staging, kCommitFile)) &&
        engine::Files::readText(engine::Files::join(staging, kBundleFile), text) == engine::ReadStatus::Ok)
        bundle = Json::parse(text, nullptr, false);
    if (!bundle.is_object()) {
        // Never committed: the previous state stands.
        engine::Log::message("ProgressBackup: dropping a restore that was not committed");
        fs::remove_all(staging, ec);
        return;
    }
    // Committed: every file is written again from the bundle (a kill part-way repeats this at
    // the next start, with the same result).
    const std::string& root = engine::Files::persistentDataDir();
    bool complete = true;
    const Json files = bundle.value("files", Json::object());
    for (auto& [relative, content] : files.items()) {
        // An entry that is not text, or whose path is empty, starts with "/" or contains "..", is
        // passed over. It does not clear `complete`, so it does not hold the staging folder back.
        if (!content.is_string() || relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos)
            continue;
        // The write stands before `&& complete`, so the remaining files are still tried after one
        // has failed.
        complete = engine::Files::writeTextAtomic(engine::Files::join(root, relative), content.get<std::string>()) && complete;
    }
    // Values are set without another comparison; PlanRestore has already chosen those that should
    // win.
    const Json preferences = bundle.value("preferences", Json::object());
    for (auto& [key, value] : preferences.items())
        if (value.is_number_integer()) engine::Prefs::setInt(key, value.get<int>());
    if (auto language = bundle.find("savedLanguage"); language != bundle.end() && language->is_string())
        engine::Prefs::setString(kSavedLanguageKey, language->get<std::string>());
    // The preferences must be saved and the queue flushed before the staging may go, since the
    // bundle is what a repeat would work from.
    complete = engine::Prefs::save() && engine::SaveQueue::shared().flush() && complete;
    // Kept for the next start when a file could not be written now.
    if (complete) fs::remove_all(staging, ec);
    else engine::Log::error("ProgressBackup: the restore is not finished; the next start tries again");
}

// An empty plan succeeds without touching the disk. A failure in Stage or Commit returns before
// any stored file is replaced.
bool ProgressBackup::Apply(const Plan& plan, std::string& error) {
    if (plan.Empty()) return true;
    if (!Stage(plan, error) || !Commit(plan, error)) return false;
    FinishInterruptedRestore();
    // FinishInterruptedRestore returns nothing; a staging folder that is still there is the sign
    // that something was not written.
    if (engine::Files::exists(stagingFolder())) {
        error = "not every file could be written; the next start finishes the restore";
        return false;
    }
    return true;
}

// Wraps the text from Create in the saved-game archive, with the time in whole seconds since the
// system clock's epoch.
bool ProgressBackup::ExportTo(const std::string& path, std::string& error) {
    SavedGameArchive::Metadata meta;
    meta.savedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    meta.description = "Letterbloom progress";
    return SavedGameArchive::Write(path, Create(), meta, error);
}

// Only plans, like PlanRestore; the caller passes the plan to Apply. When the archive does not
// read, `error` is left as Read set it.
std::optional<ProgressBackup::Plan> ProgressBackup::PlanRestoreFrom(const std::string& path, std::string& error) {
    auto content = SavedGameArchive::Read(path, error);
    if (!content) return std::nullopt;
    return PlanRestore(content->text, error);
}

} // namespace game
