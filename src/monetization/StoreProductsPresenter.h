#pragma once
#include "monetization/StoreProductsDatabaseConfig.h"

#include <vector>

namespace game {

class StoreProductsProvider;

// Decides which products the store lists. Lives as long as its popup.
class StoreProductsPresenter {
public:
    // The provider lives for the whole run.
    explicit StoreProductsPresenter(StoreProductsProvider& productsProvider) : _productsProvider(&productsProvider) {}

    // Rebuilds Products(): the catalogue in order, without the hidden products. Hidden: an
    // inactive or invisible product, and a video product while no rewarded video of the
    // HintsRewarded placement is ready. The debug configuration's ShowAllStoreProducts
    // hides nothing.
    void PrepareData();
    const std::vector<StoreProductPtr>& Products() const { return _products; }

private:
    bool ShouldHide(const StoreProductData& product) const;

    StoreProductsProvider* _productsProvider;
    std::vector<StoreProductPtr> _products;
};

} // namespace game
