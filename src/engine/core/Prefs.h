#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Stored preferences: integers, floats and texts by key, kept in memory and written by
// save() as one JSON file ("prefs.json") in the persistent data folder, replaced atomically.
// A missing file reads as empty; a corrupt one reads as empty with one error line; one that
// cannot be read reads as empty and is not written over. A value
// read with the wrong type gives the default, as with the engine's own preferences.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";
    // A file read beyond this size loses its largest entries, with one line, until the rest
    // is within half of it.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    // Queues the file's write with what the store holds now (SaveQueue, off the main thread);
    // false (with an error line) when the stored file exists but cannot be read. Whether it
    // reached the disk is SaveQueue::flush()'s answer.
    static bool save();

    // Drops the in-memory store so the next read loads the file again (fresh worlds in tests,
    // and the persistent folder changing at start).
    static void unload();
};

} // namespace engine
