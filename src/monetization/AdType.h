#pragma once
#include "core/EnumNames.h"

namespace game {

// The three kinds of advertising. Banners and interstitials are the "mandatory" ads a player
// can turn off; rewarded videos are never turned off.
enum class AdType { BannerBottom = 0, Interstitial = 1, Rewarded = 2 };

template <>
struct EnumInfo<AdType> {
    static constexpr std::array<std::pair<std::string_view, AdType>, 3> members{
        {{"BannerBottom", AdType::BannerBottom}, {"Interstitial", AdType::Interstitial}, {"Rewarded", AdType::Rewarded}}};
};

} // namespace game
