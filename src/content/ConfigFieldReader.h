#pragma once
#include "core/EnumNames.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;

// Reads the fields of one configuration record with the safe readers. A field that is missing
// keeps the code default silently; one that is bad keeps it too and is noted in `problems`
// (which the file loader reports as one error line). Valid only during the call that made it:
// it refers to the record and the problem list.
class ConfigFieldReader {
public:
    ConfigFieldReader(const Json& record, std::string where, std::vector<std::string>& problems);

    void Int(const char* key, std::int32_t& field);
    void Bool(const char* key, bool& field);
    void Text(const char* key, std::string& field);
    void IntList(const char* key, std::vector<std::int32_t>& field);
    void TextList(const char* key, std::vector<std::string>& field);
    template <typename E>
    void Enum(const char* key, E& field) {
        if (auto text = EnumText(key)) {
            if (auto e = enumFromName<E>(*text)) field = *e;
            else if (auto n = parseNumber(*text); n && enumFromNumber<E>(*n)) field = *enumFromNumber<E>(*n);
            else Note(key, "'" + *text + "' is not a member of the enumeration");
        }
    }

    // The raw value of a field, or null when missing.
    const Json* Find(const char* key) const;
    // The record-valued field, or null when missing; a value that is not a map is noted.
    const Json* Record(const char* key);
    // Each element of a list-valued field; a value that is not a list is noted.
    void ForEach(const char* key, const std::function<void(const Json& element, const std::string& where)>& each);

    void Note(const std::string& key, const std::string& problem);
    const std::string& Where() const { return where_; }
    std::vector<std::string>& Problems() { return problems_; }

    // Reads one configuration file: `fill` gets its root object. A missing file, text that is
    // not a JSON object and every bad field give one error line naming the file; fields not read
    // keep the code defaults. False when the file was missing or not a JSON object.
    static bool LoadFile(const std::string& path, const std::string& recordName,
                         const std::function<void(ConfigFieldReader& root)>& fill);
    // The same for text already in memory; `source` names it in the error line.
    static bool LoadText(const std::string& text, const std::string& source, const std::string& recordName,
                         const std::function<void(ConfigFieldReader& root)>& fill);

private:
    std::optional<std::string> EnumText(const char* key);
    static std::optional<long long> parseNumber(const std::string& text);
    template <typename F>
    void Guard(const char* key, F&& f);

    const Json& record_;
    std::string where_;
    std::vector<std::string>& problems_;
};

} // namespace game
