/*
 * Keeps each saved game as one archive file in a single folder and hands results back through
 * callbacks. A save goes from SaveGame through PathOf to SavedGameArchive::Write, which packs the
 * escaped record and its JSON metadata; both loading methods come back through
 * SavedGameArchive::Read, which checks everything before it returns any content. The desktop
 * service holds no state of its own: the folder is worked out again on each call, so a changed
 * setting applies from the next call. The dummy service at the end works on a list in memory
 * instead of files.
 */
#include "progress/SavedGamesServiceDesktop.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "progress/UriDataString.h"
#include "progress/ZipArchive.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>

namespace game {
namespace {
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string localDateTime(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so no static buffer is shared with other users of the
    // C time functions.
    localtime_r(&t, &tm);
    char buffer[32];
    // This pattern gives 19 characters for a four-digit year, such as "03/09/2024 17:05:00", so
    // the buffer has room to spare.
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &tm);
    return buffer;
}

// A saved game holds a few records; anything much larger was not written by the game.
ZipLimits savedGameLimits() {
    ZipLimits limits;
    limits.maxEntries = 8;
    // 32u << 20 is 33,554,432 bytes. Both byte limits are equal, so one entry may use up the whole
    // allowance, but the record and the metadata together may not exceed it. The count is of the
    // percent-encoded record, where one byte can take three characters.
    limits.maxEntryBytes = 32u << 20;
    limits.maxTotalBytes = 32u << 20;
    return limits;
}
} // namespace

// --- the archive ---------------------------------------------------------------------------

bool SavedGameArchive::Write(const std::string& path, const std::string& text, const Metadata& metadata,
                             std::string& error) {
    nlohmann::ordered_json meta;
    meta["description"] = metadata.description;
    meta["playedSeconds"] = metadata.playedSeconds;
    meta["savedAt"] = metadata.savedAt;
    // The replace handler writes U+FFFD for invalid UTF-8 in the description; the default handler
    // would throw and lose the save. The record needs no such care, as Escape leaves only ASCII.
    auto bytes = ZipArchive::Write({{kMetadataEntry, meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)},
                                    {kGameEntry, UriDataString::Escape(text)}},
                                   error);
    if (!bytes) return false;
    // The archive is complete in memory before the file is touched, so a failure while packing
    // leaves an earlier save as it was.
    if (!engine::Files::writeBytesAtomic(path, bytes->data(), bytes->size())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<SavedGameArchive::Content> SavedGameArchive::Read(const std::string& path, std::string& error) {
    if (!engine::Files::exists(path)) {
        error = "there is no file " + path;
        return std::nullopt;
    }
    auto entries = ZipArchive::Read(path, error, savedGameLimits());
    if (!entries) return std::nullopt;
    const ZipEntry* game = nullptr;
    const ZipEntry* meta = nullptr;
    // The pointers refer into `entries`, which must stay alive and unchanged until the end of the
    // method. Entries with other names are ignored, and the later of two with the same name
    // counts.
    for (auto& e : *entries) {
        if (e.name == kGameEntry) game = &e;
        else if (e.name == kMetadataEntry) meta = &e;
    }
    if (!game || !meta) {
        // Names the entry that was not found; when both are absent it names "game.txt".
        error = "not a saved game of Letterbloom (no " + std::string(game ? kMetadataEntry : kGameEntry) + ")";
        return std::nullopt;
    }
    Content content;
    auto text = UriDataString::Unescape(game->bytes);
    if (!text) {
        error = "the saved game's text is damaged";
        return std::nullopt;
    }
    content.text = std::move(*text);
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the is_object() test below.
    auto j = nlohmann::json::parse(meta->bytes, nullptr, false);
    // Each field absent or of its own kind; value() would throw on any other.
    auto field = [&j](const char* name, bool (nlohmann::json::*is)() const noexcept) {
        auto it = j.find(name);
        return it == j.end() || ((*it).*is)();
    };
    // is_object() must come first, so that `field` searches only a real object. An absent field
    // passes and takes its default below, while "playedSeconds": "12" is refused because it is a
    // string.
    if (!j.is_object() || !field("description", &nlohmann::json::is_string) ||
        !field("playedSeconds", &nlohmann::json::is_number_integer) || !field("savedAt", &nlohmann::json::is_number_integer)) {
        error = "the saved game's description is damaged";
        return std::nullopt;
    }
    content.metadata.description = j.value("description", std::string());
    content.metadata.playedSeconds = j.value("playedSeconds", std::int64_t{0});
    content.metadata.savedAt = j.value("savedAt", std::int64_t{0});
    return content;
}

// --- the service -----------------------------------------------------------------------------

std::string SavedGamesServiceDesktop::Folder() {
    std::string chosen = engine::Prefs::getString(k_savedGamesFolder);
    if (!chosen.empty()) return chosen;
    if (const char* e = std::getenv(kEnv); e && *e) return e;
    return engine::Files::join(engine::Files::persistentDataDir(), "SavedGames");
}

void SavedGamesServiceDesktop::SetFolder(const std::string& folder) {
    // The key is removed rather than stored empty, so Folder() falls through to the environment
    // variable and then the default.
    if (folder.empty()) engine::Prefs::deleteKey(k_savedGamesFolder);
    else engine::Prefs::setString(k_savedGamesFolder, folder);
    engine::Prefs::save();
}

std::string SavedGamesServiceDesktop::PathOf(const std::string& name) {
    // The extension is added after escaping. "My Game/1" becomes "My%20Game%2F1.lbsave": the slash
    // cannot open a subfolder, and LoadAllGamesFromCloud still finds the file by its ending.
    return engine::Files::join(Folder(), UriDataString::Escape(name) + SavedGameArchive::kExtension);
}

void SavedGamesServiceDesktop::SaveGame(const std::string& name, const std::string& gameDataString,
                                        std::function<void(bool)> callback) {
    bool ok = false;
    // An empty name writes nothing, and the callback still gets false.
    if (!name.empty()) {
        const std::string path = PathOf(name);
        SavedGameArchive::Metadata meta;
        meta.savedAt = nowSeconds();
        // Total play time grows by the time since the last save, as a cloud save counts it.
        std::string ignored;
        // This has to run before Write replaces the file, as the old archive is the only source of
        // the running total. When it is absent or does not read, the total starts at 0 and the
        // save goes ahead.
        if (auto previous = SavedGameArchive::Read(path, ignored)) {
            // The previous archive may come from another machine: its figures are clamped so the
            // sum stays in range.
            const std::int64_t before = std::max<std::int64_t>(0, previous->metadata.playedSeconds);
            const std::int64_t then = previous->metadata.savedAt;
            // A negative time, or one not before the present, adds nothing. The test also keeps
            // the subtraction from overflowing or going negative.
            const std::int64_t since = then >= 0 && then < meta.savedAt ? meta.savedAt - then : 0;
            // The comparison is arranged so that it cannot overflow itself. With 3600 seconds
            // before, a last save at 1000 and this one at 1600, `since` is 600 and the total
            // becomes 4200.
            meta.playedSeconds = before > std::numeric_limits<std::int64_t>::max() - since ? std::numeric_limits<std::int64_t>::max()
                                                                                            : before + since;
        }
        meta.description = "Saved game at " + localDateTime(meta.savedAt);
        std::string error;
        ok = SavedGameArchive::Write(path, gameDataString, meta, error);
        if (ok) engine::Log::message("Saved game to cloud: " + path);
        else engine::Log::error("SaveGame " + name + ": " + error);
    }
    if (callback) callback(ok);
}

void SavedGamesServiceDesktop::LoadGame(const std::string& name, std::function<void(std::string)> gameDataStringCallback) {
    std::string error;
    // An empty name leaves `error` empty too, so it gives the callback "" without logging an
    // error.
    auto content = name.empty() ? std::nullopt : SavedGameArchive::Read(PathOf(name), error);
    if (!content && !error.empty()) engine::Log::error("LoadGame " + name + ": " + error);
    std::string text = content ? content->text : std::string();
    if (content) engine::Log::message("Decoded game string: " + text);
    if (gameDataStringCallback) gameDataStringCallback(std::move(text));
}

void SavedGamesServiceDesktop::LoadAllGamesFromCloud(std::function<void(std::vector<std::string>)> callback) {
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets `ec`, so the loop never starts and the
    // callback gets an empty list. Subfolders are not searched.
    for (auto it = std::filesystem::directory_iterator(Folder(), ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == SavedGameArchive::kExtension)
            files.push_back(it->path().string());
    // Directory order is unspecified; sorting by path gives the same order on each call for the
    // same files.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (auto& file : files) {
        std::string error;
        auto content = SavedGameArchive::Read(file, error);
        engine::Log::message("Saved game: " + std::filesystem::path(file).filename().string() +
                             ". Description: " + (content ? content->metadata.description : std::string()));
        if (!content) engine::Log::error("Saved game " + file + ": " + error);
        // A file that does not read still adds an empty string, so the texts match the sorted
        // files one for one: three files with the second damaged give {text, "", text}.
        texts.push_back(content ? content->text : std::string());
    }
    if (callback) callback(std::move(texts));
}

void SavedGamesServiceDesktop::DeleteGame(const std::string& name, std::function<void(bool)> callback) {
    const std::string path = name.empty() ? std::string() : PathOf(name);
    // False covers an empty name, a file that does not exist and a removal that failed; the
    // callback cannot tell them apart.
    bool ok = !path.empty() && engine::Files::exists(path) && engine::Files::remove(path);
    if (callback) callback(ok);
}

std::unique_ptr<ISavedGamesService> SavedGamesServiceProvider::CreateGameService() {
    return std::make_unique<SavedGamesServiceDesktop>();
}

// --- the dummy -------------------------------------------------------------------------------

void SavedGamesServiceDummy::LoadAllGamesFromCloud(std::function<void(std::vector<std::string>)> callback) {
    // Each load starts over with five copies of the sample record, which also undoes earlier
    // deletions.
    dummyGames.clear();
    for (int i = 0; i < 5; ++i) {
        std::string decoded = UriDataString::Unescape(kSampleRecord).value_or("");
        engine::Log::message("Decoded game string: " + decoded);
        dummyGames.push_back(std::move(decoded));
    }
    if (callback) callback(dummyGames);
}

void SavedGamesServiceDummy::DeleteGame(const std::string&, std::function<void(bool)> callback) {
    // The name is not looked at: the first record goes, whichever was asked for, and false means
    // the list was already empty.
    const bool had = !dummyGames.empty();
    if (had) dummyGames.erase(dummyGames.begin());
    if (callback) callback(had);
}

void SavedGamesServiceDummy::SaveGame(const std::string&, const std::string&, std::function<void(bool)>) {}

} // namespace game
