#pragma once
#include "monetization/StoreProductData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

using StoreProductPtr = std::shared_ptr<const StoreProductData>;

// One language's store catalogue: the hint products in catalogue order. Products are shared
// and immutable, so a view or a purchase in flight keeps its product when the catalogue is
// replaced after a language switch.
class StoreProductsDatabaseConfig {
public:
    // "store_<language id>.json" in the configuration folder.
    static std::string FileNameForLanguageId(const std::string& languageId);

    // A new list with all products.
    std::vector<StoreProductPtr> AllStoreProducts() const { return _hintsProducts; }
    // All products for Hints; any other category is reported ("Unexpected category") and gives
    // an empty list. `applyRemoteConfig` is not used.
    std::vector<StoreProductPtr> GetProductsForCategory(StoreProductData::Category category, bool applyRemoteConfig) const;
    // The first product with the id, or null. `applyRemoteConfig` is not used.
    StoreProductPtr GetProductWithId(const std::string& productId, bool applyRemoteConfig) const;

    // {"_hintsProducts": [ {...}, ... ]}. A missing file, text that is not a JSON object and
    // bad entries give one error line; a bad entry is left out, the rest loads.
    static StoreProductsDatabaseConfig LoadFile(const std::string& path);
    static StoreProductsDatabaseConfig FromJsonText(const std::string& text, const std::string& source);

    std::vector<StoreProductPtr> _hintsProducts;
};

} // namespace game
