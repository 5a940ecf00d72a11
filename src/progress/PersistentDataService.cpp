/*
 * Keeps text under a name, either in a file or in the preferences, as the DataLocation says. The
 * file branches build their path with GetUserDataPath, and an empty path makes them do nothing.
 * Load gives empty text for a missing file as well as for a missing preference, so its caller
 * cannot tell absent from empty.
 */
#include "progress/PersistentDataService.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace game {

// An empty name gives an empty path; joining it would point at the data folder itself.
std::string PersistentDataStore::GetUserDataPath(const std::string& userDataName) {
    if (userDataName.empty()) return {};
    return engine::Files::join(engine::Files::persistentDataDir(), userDataName);
}

std::optional<std::string> PersistentDataStore::ReadTextFromFile(const std::string& userDataName) {
    std::string path = GetUserDataPath(userDataName);
    Log("Will read from the file path: " + path);
    if (path.empty()) return std::nullopt;
    return engine::Files::readText(path);
}

void PersistentDataStore::WriteTextToFile(const std::string& textToWrite, const std::string& userDataName) {
    std::string path = GetUserDataPath(userDataName);
    if (path.empty()) return;
    // Whether the file exists decides the ending: saving "ab" twice writes "ab" with a newline the
    // first time and plain "ab" the second. Readers have to accept both forms.
    if (engine::Files::exists(path)) {
        Log("Will overwrite text file: " + path);
        Log(textToWrite);
        engine::Files::writeTextQueued(path, textToWrite);
    } else {
        Log("Will create text file: " + path);
        engine::Files::writeTextQueued(path, textToWrite + "\n");
    }
}

std::string PersistentDataStore::Load(DataLocation location, const std::string& userDataName) {
    switch (location) {
    case DataLocation::PlayerPreferences: return engine::Prefs::getString(userDataName, "");
    case DataLocation::File: return ReadTextFromFile(userDataName).value_or("");
    }
    // Reached only by a value that is not one of the enumerators.
    return {};
}

void PersistentDataStore::Save(DataLocation location, const std::string& userDataName, const std::string& text) {
    switch (location) {
    case DataLocation::PlayerPreferences:
        // Unlike Delete, this branch makes no Prefs::save call of its own.
        engine::Prefs::setString(userDataName, text);
        Log("Saved to player prefs encoded player data: " + text);
        break;
    case DataLocation::File:
        WriteTextToFile(text, userDataName);
        Log("Saved to file encoded player data: " + text);
        break;
    }
}

void PersistentDataStore::Delete(DataLocation location, const std::string& userDataName) {
    switch (location) {
    case DataLocation::PlayerPreferences:
        engine::Prefs::deleteKey(userDataName);
        engine::Prefs::save();
        break;
    case DataLocation::File: {
        std::string path = GetUserDataPath(userDataName);
        if (!path.empty() && engine::Files::exists(path)) engine::Files::remove(path);
        break;
    }
    }
}

void PersistentDataStore::Log(const std::string& message) {
    // Off by default; the message text is built by the caller either way.
    if (EnableLogging) engine::Log::message("PersistentDataService. " + message);
}

} // namespace game
