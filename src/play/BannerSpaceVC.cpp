/*
 * Works out the height of the bottom band in canvas units and resizes the node to leave it free,
 * changing the layout only when the band changes.
 */
#include "play/BannerSpaceVC.h"

#include "engine/node/Canvas.h"
#include "engine/node/Node.h"
#include "monetization/AdsManager.h"

#include <algorithm>

namespace game {

void BannerSpaceVC::Refresh() {
    AdsManager& ads = AdsManager::Instance();
    float band = 0;
    if (ads.AdIsAllowed(AdType::BannerBottom)) {
        const engine::Canvas* canvas = node().getComponentInParent<engine::Canvas>();
        const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
        // Dividing pixels by the scale gives canvas units: at scale 0.5, 150 pixels become 300
        // units and outweigh a reservedHeight of 150.
        band = std::max({reservedHeight, reservedPixels / scale, static_cast<float>(ads.CurrentBannerHeight()) / scale});
    }
    if (band == band_) return;
    band_ = band;
    auto& r = node().rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {0, -band};
    // The centred pivot takes the lost height from both ends, so raising the node by half the band
    // puts all of it at the bottom: a band of 150 moves it up 75.
    r.anchoredPosition = {0, band * 0.5f};
}

} // namespace game
