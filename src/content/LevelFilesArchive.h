#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// All level files of one language packed into one file, so that loading a language costs one
// file open rather than one per level. Each entry keeps the level file's name (relative to the
// language folder, for error lines only: nothing is ever opened by it) and its text unchanged.
//
// Format: the line "letterbloom-levels 1", the entry count on a line, then per entry a line
// "<name bytes> <text bytes>" followed by the name, the text and a line break.
class LevelFilesArchive {
public:
    static constexpr const char* kFileName = "levels.pack";
    // The daily puzzle's pool: a folder of level files of its own inside the language folder,
    // with its own archive; never part of the packs.
    static constexpr const char* kDailyFolderName = "daily";

    struct Entry {
        std::string_view name;  // views into `buffer`
        std::string_view text;
    };
    struct Contents {
        std::unique_ptr<const std::string> buffer;  // on the heap: moving Contents keeps the views valid
        std::vector<Entry> entries;
    };

    // Every level file below `languageFolder` (sub-folders included, but for the daily pool's
    // folder): the files ending in ".json", sorted by their relative path so the result does not
    // depend on the file system.
    static std::vector<std::string> ListLevelFiles(const std::string& languageFolder);

    // Packs the level files of `languageFolder` into `archivePath` (written atomically).
    // False, with an error line, when a file cannot be read or the archive cannot be written.
    static bool Write(const std::string& languageFolder, const std::string& archivePath);
    // Nothing when there is no archive; an archive that does not parse is reported and also
    // gives nothing, so the caller falls back to the level files.
    static std::optional<Contents> Read(const std::string& archivePath);
    // The same for bytes already in memory (`source` names them in error lines).
    static std::optional<Contents> Parse(std::string buffer, const std::string& source);
};

} // namespace game
