/*
 * Keeps preferences in one process-wide JSON object that is filled from disk on first access and
 * then changed only in memory. Reads, writes and deletes go through values(), which does the lazy
 * load, so callers need no loading step. Changes reach the disk only through save(); unload()
 * before that discards them.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};
Store& store() {
    static Store s;
    return s;
}
std::string filePath() { return Files::join(Files::persistentDataDir(), Prefs::kFileName); }

nlohmann::ordered_json& values() {
    auto& s = store();
    if (!s.loaded) {
        // Set before the read, so a missing or corrupt file is tried once, and its error logged
        // once, until unload() clears the flag.
        s.loaded = true;
        s.values = nlohmann::ordered_json::object();
        std::string path = filePath();
        if (auto text = Files::readText(path)) {
            // The false turns parse exceptions off: broken text gives a discarded value, which
            // is_object() rejects just as it rejects valid JSON of another shape, such as [1].
            auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
            if (parsed.is_object()) {
                s.values = std::move(parsed);
            } else {
                Log::error("Prefs: " + path + " is not a valid preference file; starting empty");
            }
        }
    }
    return s.values;
}
} // namespace

int Prefs::getInt(const std::string& key, int defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float Prefs::getFloat(const std::string& key, float defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    // A whole number without a decimal point, such as 3, parses as an integer and so gives the
    // default here.
    if (it == v.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string Prefs::getString(const std::string& key, const std::string& defaultValue) {
    auto& v = values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Prefs::setInt(const std::string& key, int value) { values()[key] = value; }
// Stored as a JSON float even when whole, so the kind survives a reload.
void Prefs::setFloat(const std::string& key, float value) { values()[key] = static_cast<double>(value); }
void Prefs::setString(const std::string& key, const std::string& value) { values()[key] = value; }
bool Prefs::hasKey(const std::string& key) { return values().contains(key); }
void Prefs::deleteKey(const std::string& key) { values().erase(key); }
void Prefs::deleteAll() { values() = nlohmann::ordered_json::object(); }

// values() loads first when needed, so saving before any read writes back the stored entries, not
// an empty object.
bool Prefs::save() { return Files::writeTextAtomic(filePath(), values().dump()); }

void Prefs::unload() {
    store().loaded = false;
    store().values = nlohmann::ordered_json::object();
}

} // namespace engine
