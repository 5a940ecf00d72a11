#pragma once
#include "monetization/PlacementType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class AppEconomicsData;

// The one place the game asks for the economy values that remote configuration may tune:
// the remote value when there is one, otherwise the economy record of the app configuration
// (SettingsManager). Values are read at each query, so a remote value that arrives late takes
// effect from then on.
class AppConfigHelper {
public:
    static constexpr const char* kNextLevelHintsKey = "next_level_hints";
    static constexpr const char* kHintsForAdKey = "hints_for_ad";
    static constexpr const char* kLevelThresholdKey = "level_threshold";
    static constexpr const char* kRewardedOverrideStorePopupKey = "rewarded_override_store_popup";
    // Used, with an error line, when the economy record lacks a hints entry (it must hold both)
    // or there is no settings manager: the values the shipped configuration holds.
    static constexpr std::int32_t kFallbackHintsForOpenNextLevel = 1;
    static constexpr std::int32_t kFallbackHintsForAdView = 3;

    // The remote-configuration seam: the text of a key, empty for "no value" (remote values
    // never enabled, not fetched, or no such key). Until a backend is plugged in, every key
    // has no value.
    using RemoteConfigSource = std::function<std::string(const std::string& key)>;
    static void SetRemoteConfigSource(RemoteConfigSource source);

    static std::int32_t GetHintsCountForOpenNextLevel();
    static std::int32_t GetHintsCountForAdView();
    // As stored (callers use its absolute value).
    static std::int32_t GetLeftToFindWordsCountForOpenNextLevel();
    // Whether the store popup is overridden for the current language (nothing calls it yet).
    static bool GetOverrideStorePopupByRemoteConfigLocaleSettings();
    // The placement name of the advertising configuration; "" when none is configured.
    static std::string GetAdPlacement(PlacementType placementType);

    // A remote text read as an integer: decimal, surrounding blanks and a leading sign allowed,
    // nothing else; no value for any other text (the empty text included) or out of range.
    static std::optional<std::int32_t> ParseConfigInt(const std::string& text);
};

} // namespace game
