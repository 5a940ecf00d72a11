/*
 * Filters the provider's catalogue into the list the store shows. The result is a snapshot: a
 * video that becomes ready afterwards appears only after the next PrepareData.
 */
#include "monetization/StoreProductsPresenter.h"

#include "engine/core/Log.h"
#include "monetization/AdsManager.h"
#include "monetization/StoreProductsProvider.h"
#include "services/AppConfigHelper.h"
#include "settings/SettingsManager.h"

namespace game {

bool StoreProductsPresenter::ShouldHide(const StoreProductData& product) const {
    // Tested first, so the debug switch shows even inactive products; without a settings manager
    // the normal rules apply.
    if (auto* settings = SettingsManager::Instance(); settings && settings->DebugConfig().ShowAllStoreProducts())
        return false;
    if (!product.IsVisible()) return true;
    if (product.ProductPurchaseMethod() == StoreProductData::PurchaseMethod::VideoAd &&
        !AdsManager::Instance().AdIsReadyForShow(AdType::Rewarded, AppConfigHelper::GetAdPlacement(PlacementType::HintsRewarded))) {
        engine::Log::message("Rewarded ad is not ready. Will hide WatchAd product data");
        return true;
    }
    return false;
}

void StoreProductsPresenter::PrepareData() {
    _products.clear();
    // Asking the provider at each rebuild lets it reload after a language switch.
    for (const StoreProductPtr& p : _productsProvider->StoreProductsDatabase().AllStoreProducts())
        if (!ShouldHide(*p)) _products.push_back(p);
}

} // namespace game
