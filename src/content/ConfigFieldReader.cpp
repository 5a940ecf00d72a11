/*
 * Reads typed fields out of a JSON record without letting a bad value stop the load. The typed
 * readers run inside Guard, which skips missing keys and turns an exception into a note carrying
 * the path of the field. LoadFile reads the text and hands it to LoadText, which parses it, runs
 * the caller's fill function on the root and logs the collected notes as one line. Sub-readers
 * made by callers can share the root's problem list, which is how nested faults reach that line.
 */
#include "content/ConfigFieldReader.h"

#include "core/DictionaryExtensions.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace game {

ConfigFieldReader::ConfigFieldReader(const Json& record, std::string where, std::vector<std::string>& problems)
    : record_(record), where_(std::move(where)), problems_(problems) {}

// With place "a.b" and key "c" the note starts with "a.b.c: "; at the root, where the place is
// empty, it starts with just the key.
void ConfigFieldReader::Note(const std::string& key, const std::string& problem) {
    problems_.push_back((where_.empty() ? key : where_ + "." + key) + ": " + problem);
}

template <typename F>
void ConfigFieldReader::Guard(const char* key, F&& f) {
    // A missing key returns before f runs, which is what keeps missing fields silent.
    if (!record_.is_object() || !record_.contains(key)) return;
    try {
        f();
    } catch (const std::exception& e) {
        Note(key, e.what());
    }
}

void ConfigFieldReader::Int(const char* key, std::int32_t& field) {
    // The present value is passed as the fallback, and a throw leaves before the assignment, so
    // the field keeps its default either way.
    Guard(key, [&] { field = DictionaryExtensions::GetSafeIntValue(record_, key, field); });
}
void ConfigFieldReader::Bool(const char* key, bool& field) {
    Guard(key, [&] { field = DictionaryExtensions::GetSafeBoolValue(record_, key, field); });
}
void ConfigFieldReader::Text(const char* key, std::string& field) {
    Guard(key, [&] {
        // Lists and maps are refused here, before the conversion to text.
        if (record_.at(key).is_structured()) throw RecordReadError("not a text");
        field = DictionaryExtensions::GetSafeStringValue(record_, key, field);
    });
}
void ConfigFieldReader::IntList(const char* key, std::vector<std::int32_t>& field) {
    Guard(key, [&] { field = DictionaryExtensions::GetSafeIntList(record_, key); });
}
void ConfigFieldReader::TextList(const char* key, std::vector<std::string>& field) {
    Guard(key, [&] { field = DictionaryExtensions::GetSafeStringList(record_, key); });
}

std::optional<std::string> ConfigFieldReader::EnumText(const char* key) {
    std::optional<std::string> out;
    Guard(key, [&] {
        if (record_.at(key).is_structured()) throw RecordReadError("not a member name");
        out = DictionaryExtensions::toText(record_.at(key));
    });
    return out;
}

std::optional<long long> ConfigFieldReader::parseNumber(const std::string& text) {
    long long v = 0;
    // The whole text must be one number: "12" gives 12, while "12a" stops early and is refused, as
    // are an empty text and a value too large for long long.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

const Json* ConfigFieldReader::Find(const char* key) const {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(key);
    return it == record_.end() ? nullptr : &*it;
}

const Json* ConfigFieldReader::Record(const char* key) {
    if (!record_.is_object()) return nullptr;
    auto it = record_.find(key);
    if (it == record_.end()) return nullptr;
    if (!it->is_object()) {
        Note(key, "not a map");
        return nullptr;
    }
    return &*it;
}

void ConfigFieldReader::ForEach(const char* key,
                                const std::function<void(const Json&, const std::string&)>& each) {
    if (!record_.is_object()) return;
    auto it = record_.find(key);
    if (it == record_.end()) return;
    if (!it->is_array()) {
        Note(key, "not a list");
        return;
    }
    std::size_t i = 0;
    for (auto& e : *it) {
        // The place names the element by its index from 0, such as "packs[2]", so notes point at
        // the exact entry.
        std::string at = (where_.empty() ? std::string(key) : where_ + "." + key) + "[" + std::to_string(i++) + "]";
        each(e, at);
    }
}

bool ConfigFieldReader::LoadText(const std::string& text, const std::string& source, const std::string& recordName,
                                 const std::function<void(ConfigFieldReader&)>& fill) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so takes the same path as a wrong root type.
    Json root = Json::parse(text, nullptr, false);
    if (!root.is_object()) {
        engine::Log::error(recordName + ": " + source + " is not a JSON object; code defaults used");
        return false;
    }
    std::vector<std::string> problems;
    // The root has no place of its own, so its notes begin with the key.
    ConfigFieldReader reader(root, "", problems);
    fill(reader);
    if (!problems.empty()) {
        std::string line = recordName + ": " + source + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
        engine::Log::error(line + " (code defaults kept for these)");
    }
    return true;
}

bool ConfigFieldReader::LoadFile(const std::string& path, const std::string& recordName,
                                 const std::function<void(ConfigFieldReader&)>& fill) {
    auto text = engine::Files::readText(path);
    if (!text) {
        engine::Log::error(recordName + ": " + path + " cannot be read; code defaults used");
        return false;
    }
    return LoadText(*text, path, recordName, fill);
}

} // namespace game
