/*
 * Takes a product by showing a rewarded video and, once it was watched, passing the product to the
 * provider for payout. The outcome reaches the caller through the finish callback, not a return
 * value.
 */
#include "monetization/StoreProductsPurchaser.h"

#include "core/EnumNames.h"
#include "engine/core/Log.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreProductsProvider.h"
#include "services/AppConfigHelper.h"

namespace game {

void StoreProductsPurchaser::PurchaseProduct(const StoreProductPtr& productData, PurchaseFinish purchaseFinish) {
    if (!productData) return;
    switch (productData->ProductPurchaseMethod()) {
        case StoreProductData::PurchaseMethod::InGameCurrency:
            return;
        case StoreProductData::PurchaseMethod::VideoAd:
            break;
    }
    // Checked before the ad, so no video is shown whose reward has no recipient.
    if (!_playerData) {
        engine::Log::error("StoreProductsPurchaser: no player record; nothing can be handed over");
        if (purchaseFinish) purchaseFinish(productData, Result::AdsError);
        return;
    }
    // The lambda captures these copies instead of this, since the purchaser may be gone when the
    // video closes.
    StoreProductsProvider* provider = _productsProvider;
    std::shared_ptr<PlayerData> player = _playerData;
    AdsManager::Instance().ShowAd(AdType::Rewarded, AppConfigHelper::GetAdPlacement(PlacementType::HintsRewarded),
                                  [provider, player, productData, purchaseFinish](bool watched) {
                                      // The payout comes first, so the finish callback already
                                      // sees the new hint count.
                                      if (watched) provider->ProvideProduct(productData.get(), *player);
                                      if (purchaseFinish) purchaseFinish(productData, watched ? Result::Success : Result::AdsError);
                                  });
}

} // namespace game
