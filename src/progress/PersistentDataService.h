#pragma once
#include "progress/ICodable.h"

#include <optional>
#include <string>

namespace game {

enum class DataLocation { File = 0, PlayerPreferences = 1 };

// Text storage shared by the generic record helpers: files under the persistent data folder
// or string preferences.
class PersistentDataStore {
public:
    static inline bool EnableLogging = false;

    static std::string GetUserDataPath(const std::string& userDataName);
    // Null when the file does not exist.
    static std::optional<std::string> ReadTextFromFile(const std::string& userDataName);
    // A new file gets the text and one line terminator; an existing one exactly the text.
    // Replaced atomically either way.
    static void WriteTextToFile(const std::string& textToWrite, const std::string& userDataName);
    static std::string Load(DataLocation location, const std::string& userDataName);
    static void Save(DataLocation location, const std::string& userDataName, const std::string& text);
    static void Delete(DataLocation location, const std::string& userDataName);
    static void Log(const std::string& message);
};

// Generic encoded records in a file or in the preferences.
template <typename T>
class PersistentDataService {
public:
    static std::unique_ptr<T> LoadUserData(DataLocation dataLocation, const std::string& userDataName,
                                           ICodable<T>& emptyUserData) {
        std::string text = PersistentDataStore::Load(dataLocation, userDataName);
        PersistentDataStore::Log("Loaded encoded user data: " + text);
        return emptyUserData.DecodeData(text);
    }
    static void SaveUserData(ICodable<T>& userData, DataLocation dataLocation, const std::string& userDataName) {
        PersistentDataStore::Save(dataLocation, userDataName, userData.EncodeData());
    }
    static void DeleteUserData(DataLocation dataLocation, const std::string& userDataName) {
        PersistentDataStore::Delete(dataLocation, userDataName);
    }
};

} // namespace game
