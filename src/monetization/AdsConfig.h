#pragma once
#include "core/EnumNames.h"

#include <cstdint>
#include <string>

namespace game {

// Which ad network the game drives outside the development host (which always uses the
// dummy one): the simulated mediation network, the instant dummy ads, or none at all.
enum class AdsProviderKind { Simulated = 0, Dummy = 1, None = 2 };

template <>
struct EnumInfo<AdsProviderKind> {
    static constexpr std::array<std::pair<std::string_view, AdsProviderKind>, 3> members{
        {{"Simulated", AdsProviderKind::Simulated}, {"Dummy", AdsProviderKind::Dummy}, {"None", AdsProviderKind::None}}};
};

// How the simulated mediation network behaves. Seconds are real time on the network's own
// clock, as a network SDK counts them.
struct SimulatedAdsSettings {
    float initSeconds = 1.0f;          // until the network is ready and starts its automatic loads
    float loadSecondsMin = 1.5f;       // a load takes a random time in [min, max]
    float loadSecondsMax = 4.0f;
    float fillRate = 0.8f;             // share of loads that bring an ad (0..1)
    float retrySeconds = 8.0f;         // an automatic load that failed is tried again after this
    float reportSeconds = 0.15f;       // delay of show, click and close reports
    float interstitialSeconds = 5.0f;  // an interstitial can be closed after this
    float rewardedSeconds = 15.0f;     // a rewarded video is watched to the end after this
    std::int32_t bannerHeight = 150;   // pixels
    std::int32_t seed = 0;             // 0: a different run each time
};

// Advertising configuration ("config/ads.json" of the packaged data). The application key is
// not here: it is the common configuration's, handed to the provider by the startup sequence.
class AdsConfig {
public:
    static constexpr const char* kFileName = "ads.json";

    AdsProviderKind provider = AdsProviderKind::Simulated;
    SimulatedAdsSettings simulation;

    // A missing file, text that is not a JSON object and bad fields give one error line; what
    // was not read keeps the code defaults (bad ranges are put right and reported).
    static AdsConfig LoadFile(const std::string& path);
    static AdsConfig FromJsonText(const std::string& text, const std::string& source);
    // The packaged data's file.
    static AdsConfig LoadPackaged();
};

} // namespace game
