/*
 * Builds one language's daily levels from the archive or, when that gives nothing to read, from
 * loose level files. Both sources pass through the same checks, which log and drop a level that is
 * empty, malformed, unplayable or repeats a number. The rest are sorted by level number but not
 * renumbered, so a dropped level leaves a hole in the numbers while later ones move up a place in
 * the list.
 */
#include "content/DailyPuzzlePool.h"

#include "content/LevelData.h"
#include "content/LevelFilesArchive.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <set>

namespace game {

DailyPuzzlePool::Levels DailyPuzzlePool::Load(SystemLanguage language) {
    // The packs' content folder (GameDataManager::kContentFolderName, a service this record sits below).
    const std::string content = engine::Files::join(engine::Files::packagedDataDir(), "content");
    return LoadFromFolder(engine::Files::join(engine::Files::join(content, LanguageIdStringForType(language)),
                                              LevelFilesArchive::kDailyFolderName));
}

DailyPuzzlePool::Levels DailyPuzzlePool::LoadFromFolder(const std::string& folder) {
    Levels out;
    std::set<std::int32_t> numbers;
    auto add = [&out, &numbers](std::string_view text, const std::string& file) {
        auto skip = [&file](const std::string& why) { engine::Log::error("DailyPuzzlePool: " + file + " skipped: " + why); };
        try {
            auto level = LevelData::DecodeData(text);
            if (!level) return skip("empty");
            if (auto why = level->UnplayableReason()) return skip(*why);
            // Asked last, so only a playable level claims its number and a broken file cannot shut
            // out a good one that shares it.
            if (!numbers.insert(level->LevelNumber()).second)
                return skip("a second daily level numbered " + std::to_string(level->LevelNumber()));
            out.push_back(std::make_shared<const LevelData>(std::move(*level)));
        } catch (const RecordReadError& e) {
            skip(e.what());
        }
    };
    const std::string archivePath = engine::Files::join(folder, LevelFilesArchive::kFileName);
    // An archive that can be read is the sole source: loose files are not looked at, even when its
    // entries are refused.
    if (auto archive = LevelFilesArchive::Read(archivePath)) {
        for (auto& e : archive->entries) add(e.text, archivePath + ":" + std::string(e.name));
    } else {
        for (auto& name : LevelFilesArchive::ListLevelFiles(folder)) {
            const std::string path = engine::Files::join(folder, name);
            auto text = engine::Files::readText(path);
            if (!text) {
                engine::Log::error("DailyPuzzlePool: " + path + " skipped: cannot be read");
                continue;
            }
            add(*text, path);
        }
    }
    // The archive lists its files by name (1, 10, 100, 2, ...): the calendar is the level number.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->LevelNumber() < b->LevelNumber(); });
    // The caller gets an empty list here, not a failure.
    if (out.empty()) engine::Log::message("DailyPuzzlePool: no daily levels in " + folder);
    return out;
}

} // namespace game
