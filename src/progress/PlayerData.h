#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's wallet and flags; one record per installation, not per language. Stored as
// Base64 of compact JSON ("player.json" holds no JSON despite its name).
class PlayerData {
public:
    const std::string& DeviceName() const { return deviceName; }
    std::int32_t Hints() const { return hints; }
    std::int32_t Scores() const { return scores; }
    std::int32_t AdditionalWordsFoundedCount() const { return additionalWordsFoundedCount; }
    bool DisableAds() const { return disableAds; }

    // Add a signed amount, never going below 0. None of them saves.
    void ModifyHints(std::int32_t amount);
    void ModifyScores(std::int32_t amount);
    void ModifyAdditionalWordsFoundedCount(std::int32_t amount);
    void SetEnableAds(bool isEnable) { disableAds = !isEnable; }

    // Defaults for a first start: the configured starting hints, nothing else.
    PlayerData& FillDefaultData(std::int32_t startingHints);
    // From the older edition's settings: `legacySetting(name)` gives a stored text or nothing.
    using LegacySettingReader = std::function<std::optional<std::string>(std::string_view)>;
    PlayerData& FillDataFromOldData(const LegacySettingReader& legacySetting);

    std::string GenerateJsonDataString();
    std::string EncodeData();
    // Nothing for empty input, text that is not Base64, or bytes that are not a JSON object.
    static std::unique_ptr<PlayerData> DecodeData(const std::string& encodedDataString);
    static std::unique_ptr<PlayerData> FillDataFromDictionary(const nlohmann::ordered_json* dataDict);

    std::string deviceName;
    std::int32_t hints = 0;
    std::int32_t scores = 0;
    std::int32_t additionalWordsFoundedCount = 0;
    bool disableAds = false;
};

} // namespace game
