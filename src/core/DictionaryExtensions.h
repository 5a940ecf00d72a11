#pragma once
// Typed reads from decoded JSON records. Each reader returns a value of a fixed type with the
// conversions below; a missing key gives the default where a reader has one. Failures (a
// missing key where there is no default, a value of the wrong kind, a text that does not
// parse, a number out of range) throw RecordReadError, which the record decoder's caller
// catches; a reader never returns a half-built result.
//
//   target    | from integer       | from floating              | from text                    | bool | null
//   int32     | value, range check | nearest, halves to even    | decimal, blanks allowed      | 1/0  | 0
//   bool      | non-zero           | non-zero                   | "True"/"False", any case     | self | false
//   text      | decimal digits     | shortest decimal text      | self                         | True/False | ""
#include "core/EnumNames.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

using Json = nlohmann::ordered_json;

class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DictionaryExtensions {
public:
    static std::int32_t GetSafeIntValue(const Json& dictionary, const std::string& key, std::int32_t defaultValue);
    static bool GetSafeBoolValue(const Json& dictionary, const std::string& key, bool defaultValue);
    // A stored null gives the empty text, not the default.
    static std::string GetSafeStringValue(const Json& dictionary, const std::string& key,
                                          const std::string& defaultValue);

    static std::vector<std::int32_t> GetSafeIntList(const Json& dictionary, const std::string& key);
    static std::vector<std::string> GetSafeStringList(const Json& dictionary, const std::string& key);

    // The map readers have no presence test: callers use them for keys their writer always writes.
    // Text-keyed maps come back in the stored order (records rely on it: a level's words).
    template <typename V>
    using OrderedMap = std::vector<std::pair<std::string, V>>;
    static OrderedMap<bool> GetSafeStringBoolDict(const Json& dictionary, const std::string& key);
    static OrderedMap<std::vector<bool>> GetSafeStringListBoolDict(const Json& dictionary, const std::string& key);
    template <typename E>
    static std::map<std::int32_t, E> GetSafeIntEnumDict(const Json& dictionary, const std::string& key) {
        std::map<std::int32_t, E> out;
        for (auto& [k, text] : intKeyedTexts(dictionary, key)) {
            if (!out.emplace(k, parseEnum<E>(text)).second)
                throw RecordReadError("duplicate key " + std::to_string(k) + " in '" + key + "'");
        }
        return out;
    }
    // Used for LevelState maps; same rules as GetSafeIntEnumDict.
    template <typename E>
    static std::map<std::int32_t, E> GetSafeLevelNumLevelStateDict(const Json& dictionary, const std::string& key) {
        return GetSafeIntEnumDict<E>(dictionary, key);
    }

    // Empty map when the key is missing, null or not a map; a later equal key replaces an earlier one.
    static std::map<std::string, std::int32_t> GetSafeIntDictionary(const Json& dictionary, const std::string& key);

    // The stored value's text form as the name of a member (exact case) or its number.
    template <typename E>
    static E GetSafeEnumValue(const Json& dictionary, const std::string& key) {
        return parseEnum<E>(storedText(dictionary, key));
    }

    // Writes the value and reads it back; the result when it is a map, else nothing.
    static std::optional<Json> ToDictionaryString(const Json& value);

    // The conversions of the table above, for single values.
    static std::int32_t toInt(const Json& value);
    static bool toBool(const Json& value);
    static std::string toText(const Json& value);

private:
    static std::string storedText(const Json& dictionary, const std::string& key);
    static std::vector<std::pair<std::int32_t, std::string>> intKeyedTexts(const Json& dictionary,
                                                                           const std::string& key);
    static std::optional<long long> parseDecimal(const std::string& text);

    template <typename E>
    static E parseEnum(const std::string& text) {
        if (auto e = enumFromName<E>(text)) return *e;
        // A number must name a member: an undefined state is never let into a record.
        if (auto n = parseDecimal(text))
            if (auto e = enumFromNumber<E>(*n)) return *e;
        throw RecordReadError("'" + text + "' is not a member of the enumeration");
    }
};

} // namespace game
