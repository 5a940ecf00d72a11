#include "engine/core/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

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

// The game's own preferences are a few short values; a file far past the cap holds something
// else (a runaway writer, junk). The largest entries go until the rest fits, so every save
// does not carry the junk again.
void dropLargestEntries(nlohmann::ordered_json& values, const std::string& path) {
    std::vector<std::pair<std::size_t, std::string>> sizes;
    std::size_t total = 0;
    for (auto& [key, value] : values.items()) {
        // A text's own length: dumping a huge one only to measure it costs as much as the parse.
        std::size_t size = key.size() + (value.is_string() ? value.get_ref<const std::string&>().size() : value.dump().size());
        sizes.emplace_back(size, key);
        total += size;
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::size_t dropped = 0;
    for (auto& [size, key] : sizes) {
        if (total <= Prefs::kMaxFileBytes / 2) break;
        values.erase(key);
        total -= size;
        ++dropped;
    }
    Log::error("Prefs: " + path + " is larger than " + std::to_string(Prefs::kMaxFileBytes) + " bytes; " +
               std::to_string(dropped) + " oversized entries dropped");
}

nlohmann::ordered_json& values() {
    auto& s = store();
    if (!s.loaded) {
        s.loaded = true;
        s.values = nlohmann::ordered_json::object();
        std::string path = filePath();
        std::string text;
        // An unreadable file is logged by Files and left alone (saves do not replace it).
        if (Files::readText(path, text) == ReadStatus::Ok) {
            auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
            if (parsed.is_object()) {
                s.values = std::move(parsed);
                if (text.size() > Prefs::kMaxFileBytes) dropLargestEntries(s.values, path);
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
    // The file is outside the game's control: a number beyond int reads as absent, not wrapped.
    if (it->is_number_unsigned()) {
        auto u = it->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? defaultValue : static_cast<int>(u);
    }
    auto n = it->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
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

bool Prefs::save() { return Files::writeTextQueued(filePath(), values().dump()); }

void Prefs::unload() {
    store().loaded = false;
    store().values = nlohmann::ordered_json::object();
}

} // namespace engine
