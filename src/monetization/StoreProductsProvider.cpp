/*
 * Keeps the current language's store catalogue and turns a product into hints on the player
 * record. ProvideProduct lets only the hints category through, and ProvideHints adds the amount
 * that HintsCountFor works out.
 */
#include "monetization/StoreProductsProvider.h"

#include "content/GameDataManager.h"
#include "progress/PlayerData.h"
#include "services/AppConfigHelper.h"

namespace game {

void StoreProductsProvider::Load() { _productsDatabase = owner_->GetCurrentStoreProductsDatabaseConfig(); }

std::int32_t StoreProductsProvider::HintsCountFor(const StoreProductData& p) {
    // A video product's own _quantity is ignored here; the configured count per view replaces it.
    return p.ProductPurchaseMethod() == StoreProductData::PurchaseMethod::VideoAd ? AppConfigHelper::GetHintsCountForAdView()
                                                                                   : p._quantity;
}

void StoreProductsProvider::ProvideProduct(const StoreProductData* productData, PlayerData& playerData) const {
    if (!productData) return;
    if (productData->ProductCategory() == StoreProductData::Category::Hints) ProvideHints(*productData, playerData);
}

void StoreProductsProvider::ProvideHints(const StoreProductData& productData, PlayerData& playerData) const {
    playerData.ModifyHints(HintsCountFor(productData));
}

} // namespace game
