#pragma once
#include "progress/ISavedGamesService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace game {

// One saved game as a file: a ZIP archive holding "game.txt" (the record percent-encoded, as
// a cloud save stores it) and "metadata.json" (description, total played seconds, time of the
// save). Written atomically; a read refuses a damaged, foreign or oversized archive.
class SavedGameArchive {
public:
    static constexpr const char* kExtension = ".lbsave";
    static constexpr const char* kGameEntry = "game.txt";
    static constexpr const char* kMetadataEntry = "metadata.json";

    struct Metadata {
        std::string description;
        std::int64_t playedSeconds = 0;
        std::int64_t savedAt = 0;  // seconds since 1970, UTC
    };
    struct Content {
        std::string text;  // the record, decoded
        Metadata metadata;
    };

    static bool Write(const std::string& path, const std::string& text, const Metadata& metadata, std::string& error);
    static std::optional<Content> Read(const std::string& path, std::string& error);
};

// Saved games on the desktop: archives in a folder the player chooses, typically one a sync
// client (Syncthing, Nextcloud, Dropbox) keeps in step between machines, so progress moves
// without an account. The folder: SetFolder (stored in the preferences), else
// $LETTERBLOOM_SAVED_GAMES, else "<persistent data>/SavedGames". Main thread; every callback
// runs before the call returns.
class SavedGamesServiceDesktop final : public ISavedGamesService {
public:
    static constexpr const char* kEnv = "LETTERBLOOM_SAVED_GAMES";
    static constexpr const char* k_savedGamesFolder = "qpz_savedGamesFolder";

    static std::string Folder();
    // Stored in the preferences; empty restores the default.
    static void SetFolder(const std::string& folder);
    // The file of a saved game: its name percent-encoded, so any name is one plain file name.
    static std::string PathOf(const std::string& name);

    void LoadAllGamesFromCloud(std::function<void(std::vector<std::string>)> callback) override;
    void DeleteGame(const std::string& name, std::function<void(bool)> callback) override;
    void SaveGame(const std::string& name, const std::string& gameDataString,
                  std::function<void(bool)> callback) override;
    // The record of one name; "" when there is none or it does not read.
    void LoadGame(const std::string& name, std::function<void(std::string)> gameDataStringCallback);
};

// The platform's saved-games service.
class SavedGamesServiceProvider {
public:
    static std::unique_ptr<ISavedGamesService> CreateGameService();
};

} // namespace game
