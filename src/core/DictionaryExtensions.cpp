/*
 * Reads typed values out of decoded JSON records. A reader looks its key up, through at when the
 * key is required or findKey when it may be missing, and hands the value to toInt, toBool or
 * toText, which choose the conversion by the stored JSON type. The bool maps and the number-keyed
 * maps first go through requireMap, which works on a re-parsed copy. Results are built in locals,
 * so a value that does not fit throws before the caller gets anything.
 */
#include "core/DictionaryExtensions.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

// The result refers into `dictionary`, so it is good only while that record lives unchanged.
const Json& at(const Json& dictionary, const std::string& key) {
    if (!dictionary.is_object()) throw RecordReadError("record is not a map");
    auto it = dictionary.find(key);
    if (it == dictionary.end()) throw RecordReadError("key not found: '" + key + "'");
    return *it;
}

// Null means the key is missing. A key with a stored null gives a pointer to a JSON null, so the
// callers convert it (0, false, "") and do not use their default.
const Json* findKey(const Json& dictionary, const std::string& key) {
    if (!dictionary.is_object()) throw RecordReadError("record is not a map");
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &*it;
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Takes long double so that both 64-bit integer types arrive without wrapping. The test must
// precede the cast: 4294967297 cut down to 32 bits would pass as 1.
std::int32_t checkedInt(long double v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw RecordReadError("value out of the 32-bit range");
    return static_cast<std::int32_t>(v);
}

} // namespace

// After trimming, the whole text must be one number: " 42 " gives 42, while "", "4 2" and "4.0"
// give nothing, as does a number too large for long long.
std::optional<long long> DictionaryExtensions::parseDecimal(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') ++b;  // the platform's integer parse takes a plus sign too
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // from_chars stops at the first character it cannot use and still reports success, so "12abc"
    // is caught only by p != e.
    if (ec != std::errc() || p != e) return std::nullopt;
    return v;
}

std::int32_t DictionaryExtensions::toInt(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return 0;
    case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer: return checkedInt(static_cast<long double>(value.get<std::int64_t>()));
    // The library keeps signed and unsigned integers as separate types; read as int64, a value
    // above its maximum would turn negative.
    case Json::value_t::number_unsigned: return checkedInt(static_cast<long double>(value.get<std::uint64_t>()));
    // Rounding comes before the range check, so 2147483647.4 is accepted. 2.5 gives 2 and 3.5
    // gives 4.
    case Json::value_t::number_float: {
        double d = value.get<double>();
        // NaN compares false with both limits, so checkedInt alone would let it through to the
        // cast.
        if (!std::isfinite(d)) throw RecordReadError("value out of the 32-bit range");
        // Nearest, halves to the even neighbour (the default rounding mode).
        return checkedInt(static_cast<long double>(std::nearbyint(d)));
    }
    case Json::value_t::string: {
        auto n = parseDecimal(value.get<std::string>());
        if (!n) throw RecordReadError("'" + value.get<std::string>() + "' is not an integer");
        return checkedInt(static_cast<long double>(*n));
    }
    default: throw RecordReadError("value cannot be read as an integer");
    }
}

bool DictionaryExtensions::toBool(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return false;
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float: return value.get<double>() != 0.0;
    case Json::value_t::string: {
        // Only the two words count: " TRUE " is true, but "1" and an empty text throw.
        std::string t = trim(value.get<std::string>());
        // The unsigned char step is needed because tolower is undefined for negative values, which
        // bytes above 0x7F can be.
        for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "true") return true;
        if (t == "false") return false;
        throw RecordReadError("'" + value.get<std::string>() + "' is not a boolean");
    }
    default: throw RecordReadError("value cannot be read as a boolean");
    }
}

std::string DictionaryExtensions::toText(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return {};
    // toBool reads these words back, as it ignores letter case.
    case Json::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double: 0.1 gives "0.1" and 2.0 gives "2". It adds no terminator, hence the string built
        // from the range.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value.get<double>());
        return std::string(buf, p);
    }
    case Json::value_t::string: return value.get<std::string>();
    default: throw RecordReadError("value cannot be read as a text");
    }
}

std::int32_t DictionaryExtensions::GetSafeIntValue(const Json& dictionary, const std::string& key,
                                                   std::int32_t defaultValue) {
    const Json* v = findKey(dictionary, key);
    return v ? toInt(*v) : defaultValue;
}

bool DictionaryExtensions::GetSafeBoolValue(const Json& dictionary, const std::string& key, bool defaultValue) {
    const Json* v = findKey(dictionary, key);
    return v ? toBool(*v) : defaultValue;
}

std::string DictionaryExtensions::GetSafeStringValue(const Json& dictionary, const std::string& key,
                                                     const std::string& defaultValue) {
    const Json* v = findKey(dictionary, key);
    return v ? toText(*v) : defaultValue;
}

std::vector<std::int32_t> DictionaryExtensions::GetSafeIntList(const Json& dictionary, const std::string& key) {
    std::vector<std::int32_t> out;
    const Json* v = findKey(dictionary, key);
    if (!v) return out;
    // A missing key has already returned the empty list; a stored null gets here and throws.
    if (!v->is_array()) throw RecordReadError("'" + key + "' is not a list");
    out.reserve(v->size());
    // Elements are converted one by one and may differ in kind: [1, "2", true] gives 1, 2, 1. One
    // bad element fails the whole list.
    for (auto& e : *v) out.push_back(toInt(e));
    return out;
}

std::vector<std::string> DictionaryExtensions::GetSafeStringList(const Json& dictionary, const std::string& key) {
    std::vector<std::string> out;
    const Json* v = findKey(dictionary, key);
    if (!v) return out;
    if (!v->is_array()) throw RecordReadError("'" + key + "' is not a list");
    out.reserve(v->size());
    for (auto& e : *v) out.push_back(toText(e));
    return out;
}

std::optional<Json> DictionaryExtensions::ToDictionaryString(const Json& value) {
    // With exceptions off, a failed parse gives a discarded value, which is not an object. A
    // stored text that itself holds JSON is dumped in quotes and comes back as text, so it gives
    // nothing too.
    Json back = Json::parse(value.dump(), nullptr, false);
    if (back.is_object()) return back;
    return std::nullopt;
}

namespace {
// Throws for a missing key as well as for a value that is not a map.
Json requireMap(const Json& dictionary, const std::string& key) {
    auto m = DictionaryExtensions::ToDictionaryString(at(dictionary, key));
    if (!m) throw RecordReadError("'" + key + "' is not a map");
    return std::move(*m);
}
} // namespace

DictionaryExtensions::OrderedMap<bool> DictionaryExtensions::GetSafeStringBoolDict(const Json& dictionary,
                                                                                   const std::string& key) {
    OrderedMap<bool> out;
    // items() refers to the map it is called on, so the copy needs a name that outlives the loop.
    Json map = requireMap(dictionary, key);
    for (auto& [k, v] : map.items()) out.emplace_back(k, toBool(v));
    return out;
}

DictionaryExtensions::OrderedMap<std::vector<bool>> DictionaryExtensions::GetSafeStringListBoolDict(
    const Json& dictionary, const std::string& key) {
    OrderedMap<std::vector<bool>> out;
    Json map = requireMap(dictionary, key);
    for (auto& [k, v] : map.items()) {
        if (!v.is_array()) throw RecordReadError("'" + k + "' in '" + key + "' is not a list");
        std::vector<bool> list;
        for (auto& e : v) {
            // Stricter than toBool: a 1 or "true" in these lists throws instead of being
            // converted.
            if (!e.is_boolean()) throw RecordReadError("'" + k + "' in '" + key + "' holds a non-boolean");
            list.push_back(e.get<bool>());
        }
        out.emplace_back(k, std::move(list));
    }
    return out;
}

std::vector<std::pair<std::int32_t, std::string>> DictionaryExtensions::intKeyedTexts(const Json& dictionary,
                                                                                      const std::string& key) {
    std::vector<std::pair<std::int32_t, std::string>> out;
    Json map = requireMap(dictionary, key);
    for (auto& [k, v] : map.items()) {
        // JSON keys are texts, so "7" and " 07 " both become 7. Such duplicates stay in this list;
        // GetSafeIntEnumDict rejects them.
        auto n = parseDecimal(k);
        if (!n) throw RecordReadError("key '" + k + "' in '" + key + "' is not a number");
        out.emplace_back(checkedInt(static_cast<long double>(*n)), toText(v));
    }
    return out;
}

std::map<std::string, std::int32_t> DictionaryExtensions::GetSafeIntDictionary(const Json& dictionary,
                                                                               const std::string& key) {
    std::map<std::string, std::int32_t> out;
    const Json* v = findKey(dictionary, key);
    // More lenient than the other map readers about the map itself, but an entry that toInt cannot
    // read still throws.
    if (!v || !v->is_object()) return out;
    for (auto& [k, e] : v->items()) out[k] = toInt(e);
    return out;
}

// Gives parseEnum one form to work on: a stored 2 becomes "2", which is tried as a name first and
// then as a number.
std::string DictionaryExtensions::storedText(const Json& dictionary, const std::string& key) {
    return toText(at(dictionary, key));
}

} // namespace game
