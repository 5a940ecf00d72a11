#pragma once
#include "monetization/StoreProductsDatabaseConfig.h"

#include <cstdint>

namespace game {

class GameDataManager;
class PlayerData;

// Holds the store catalogue of the current content language and hands products over to the
// player record. Owned by the game data manager, which loads it at the end of every
// Initialize() (so again after a language switch).
class StoreProductsProvider {
public:
    // `owner` outlives the provider (it owns it).
    explicit StoreProductsProvider(const GameDataManager& owner) : owner_(&owner) {}

    // Takes the current language's catalogue from the game data manager.
    void Load();
    // Uses this catalogue until the next Load() (tests, and configuration made elsewhere).
    void Load(StoreProductsDatabaseConfig catalogue) { _productsDatabase = std::move(catalogue); }
    const StoreProductsDatabaseConfig& StoreProductsDatabase() const { return _productsDatabase; }
    const StoreProductsDatabaseConfig& ProductsDatabase() const { return _productsDatabase; }

    // Adds the product's hints to `playerData` (never below 0); nothing for a null product.
    // The record is not saved here.
    void ProvideProduct(const StoreProductData* productData, PlayerData& playerData) const;
    void ProvideHints(const StoreProductData& productData, PlayerData& playerData) const;
    // Hints the product gives: one video's count from the configuration (remote value first)
    // for a video product, its quantity for any other.
    static std::int32_t HintsCountFor(const StoreProductData& productData);

private:
    const GameDataManager* owner_;
    StoreProductsDatabaseConfig _productsDatabase;
};

} // namespace game
