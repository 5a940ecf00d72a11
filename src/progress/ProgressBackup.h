#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Moving progress to another machine without an account. A backup is one text (JSON): a format
// name and version, the player record, the game, pack and level records of every language
// (each in its stored form) and the preferences that matter. It travels as a saved game
// (SavedGamesServiceDesktop: an archive in a folder a sync client keeps) or as a file.
//
// Restoring merges: nothing completed is lost on either side. Pack and level states take the
// higher; open letters, viewed descriptions, extra words and the hint flag add up; hints,
// score and extra-word count take the higher; the ads-off flag stays on once on; the flags
// among the preferences take the higher. A backup that is damaged, of another program, of a
// newer format or that holds a record that does not read is refused whole, nothing changed.
//
// Writing is staged: every changed file goes into one bundle in "RestoreStaging" first, then
// one marker file commits it, then the files are written in place. A kill before the marker
// leaves the previous state whole (the next start drops the staging); a kill after it is
// finished by the next start.
class ProgressBackup {
public:
    static constexpr const char* kFormat = "letterbloom-progress";
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kSavedGameName = "progress";
    static constexpr const char* kStagingFolder = "RestoreStaging";
    static constexpr const char* kCommitFile = "COMMIT";
    static constexpr const char* kBundleFile = "restore.json";

    // One line of "what will change": `key` names the quantity (a strings key), `language`
    // the content language it belongs to (empty for the wallet).
    struct Change {
        std::string key;
        std::string language;
        std::int64_t before = 0;
        std::int64_t after = 0;
    };

    struct Plan {
        std::vector<Change> changes;
        // Files to replace: path relative to the persistent data folder, new content.
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::pair<std::string, int>> preferences;  // integer preferences to set
        std::string savedLanguage;                             // set when the player has none
        bool Empty() const { return files.empty() && preferences.empty() && savedLanguage.empty(); }
    };

    // The backup of everything stored now. Records that do not read are left out (one line each).
    static std::string Create();
    // What a restore of `text` would change; nothing, with `error` saying why, when refused.
    static std::optional<Plan> PlanRestore(const std::string& text, std::string& error);
    static bool Apply(const Plan& plan, std::string& error);

    // The three steps of Apply, for a start that was killed between them.
    static bool Stage(const Plan& plan, std::string& error);
    static bool Commit(const Plan& plan, std::string& error);
    // Writes a committed bundle's files in place; drops staging that was never committed. At
    // every start.
    static void FinishInterruptedRestore();

    // The backup as an archive file (the saved-game archive), and back.
    static bool ExportTo(const std::string& path, std::string& error);
    static std::optional<Plan> PlanRestoreFrom(const std::string& path, std::string& error);
};

} // namespace game
