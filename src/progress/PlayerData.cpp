/*
 * Holds the player's counters and ad setting and converts them to and from Base64-wrapped JSON. A
 * record is filled in place from defaults or from older settings, while decoding builds a separate
 * object and leaves the called one untouched. Saving runs through GenerateJsonDataString and
 * EncodeData; loading runs through DecodeData and FillDataFromDictionary, where null stands for an
 * unreadable record. These paths keep the counters from going negative.
 */
#include "progress/PlayerData.h"

#include "core/Base64.h"
#include "core/DictionaryExtensions.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace game {
namespace {
std::int32_t addClamped(std::int32_t value, std::int32_t amount) {
    // The sum is formed in 64 bits so it cannot overflow before clamping: 3 plus -5 gives 0, and
    // adding 1 to the 32-bit maximum leaves it unchanged.
    std::int64_t r = static_cast<std::int64_t>(value) + amount;
    r = std::clamp<std::int64_t>(r, 0, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(r);
}

std::optional<std::int32_t> parseInt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    std::int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole trimmed text must be one number in range: " 12 " gives 12, while "12a", "+5" and a
    // value too large for 32 bits give nothing.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}
} // namespace

void PlayerData::ModifyHints(std::int32_t amount) { hints = addClamped(hints, amount); }
void PlayerData::ModifyScores(std::int32_t amount) { scores = addClamped(scores, amount); }
void PlayerData::ModifyAdditionalWordsFoundedCount(std::int32_t amount) {
    additionalWordsFoundedCount = addClamped(additionalWordsFoundedCount, amount);
}

PlayerData& PlayerData::FillDefaultData(std::int32_t startingHints) {
    deviceName = engine::DeviceInfo::deviceModel();
    hints = std::max(0, startingHints);
    scores = 0;
    additionalWordsFoundedCount = 0;
    disableAds = false;
    return *this;
}

PlayerData& PlayerData::FillDataFromOldData(const LegacySettingReader& legacySetting) {
    // An unset reader behaves like one that finds no setting, so the counters become 0 and
    // disableAds false.
    auto read = [&](std::string_view name) { return legacySetting ? legacySetting(name) : std::nullopt; };
    deviceName = engine::DeviceInfo::deviceModel();
    hints = std::max(0, parseInt(read("hints")).value_or(0));
    scores = std::max(0, parseInt(read("scores")).value_or(0));
    additionalWordsFoundedCount = std::max(0, parseInt(read("hiddenAndHardWordsCnt")).value_or(0));
    // An absent or unreadable setting compares unequal to 1, so only an explicit 1 disables ads.
    disableAds = parseInt(read("adsShow")) == 1;
    return *this;
}

std::string PlayerData::GenerateJsonDataString() {
    // Refreshed at each encoding, so the stored record names the device that wrote it rather than
    // the one it was loaded from.
    deviceName = engine::DeviceInfo::deviceModel();
    nlohmann::ordered_json j;
    j["deviceName"] = deviceName;
    j["hints"] = hints;
    j["scores"] = scores;
    j["additionalWordsFoundedCount"] = additionalWordsFoundedCount;
    j["disableAds"] = disableAds;
    // Replace invalid UTF-8 in a platform-supplied name rather than failing the save.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string PlayerData::EncodeData() { return Base64Encode(GenerateJsonDataString()); }

std::unique_ptr<PlayerData> PlayerData::DecodeData(const std::string& encodedDataString) {
    // Empty is what the store returns when nothing was saved, so this case gives null without an
    // error line.
    if (encodedDataString.empty()) return nullptr;
    std::string_view text = encodedDataString;
    // A line terminator after the Base64 text is not part of it.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    auto bytes = Base64Decode(text);
    if (!bytes) return nullptr;
    // With exceptions turned off, malformed JSON yields a discarded value; it is not an object, so
    // it takes the same null path as a JSON list or number.
    auto j = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    return FillDataFromDictionary(j.is_object() ? &j : nullptr);
}

std::unique_ptr<PlayerData> PlayerData::FillDataFromDictionary(const nlohmann::ordered_json* dataDict) {
    engine::Log::message("PlayerData FillDataFromDictionary");
    if (!dataDict) return nullptr;
    using D = DictionaryExtensions;
    auto p = std::make_unique<PlayerData>();
    try {
        p->deviceName = D::GetSafeStringValue(*dataDict, "deviceName", "");
        // Negative stored counters are raised to 0, since the file or preference may hold values
        // that ModifyHints and its siblings would not produce.
        p->hints = std::max(0, D::GetSafeIntValue(*dataDict, "hints", 0));
        p->scores = std::max(0, D::GetSafeIntValue(*dataDict, "scores", 0));
        p->additionalWordsFoundedCount = std::max(0, D::GetSafeIntValue(*dataDict, "additionalWordsFoundedCount", 0));
        p->disableAds = D::GetSafeBoolValue(*dataDict, "disableAds", false);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("PlayerData: stored record does not read: ") + e.what());
        // Drops the partly filled record, so a caller gets either a complete one or null.
        return nullptr;
    }
    return p;
}

} // namespace game
