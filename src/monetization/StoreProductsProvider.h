#pragma once
#include "core/SystemLanguage.h"
#include "monetization/StoreProductsDatabaseConfig.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace game {

class PlayerData;
class StoreProductDatabasesDictionary;

// Holds the store catalogue of the current content language and hands products over to the
// player record. One process-wide instance (the game data manager's store side).
class StoreProductsProvider {
public:
    static StoreProductsProvider& Instance();
    // Tests: a fresh instance, nothing loaded.
    static void ResetInstance();

    // The catalogue of the current content language (GameDataManager's, English without one),
    // from the packaged "store_<id>.json" files.
    void Load();
    // Uses this catalogue until the next Load() (tests, and configuration made elsewhere).
    void Load(StoreProductsDatabaseConfig catalogue);
    // The loaded catalogue; loads it first when nothing is loaded yet or the content language
    // has changed since (a language switch re-initialises the game data).
    const StoreProductsDatabaseConfig& StoreProductsDatabase();
    const StoreProductsDatabaseConfig& ProductsDatabase() { return StoreProductsDatabase(); }

    // Adds the product's hints to `playerData` (never below 0); nothing for a null product.
    // The record is not saved here.
    void ProvideProduct(const StoreProductData* productData, PlayerData& playerData) const;
    void ProvideHints(const StoreProductData& productData, PlayerData& playerData) const;
    // Hints the product gives: one video's count from the configuration (remote value first)
    // for a video product, its quantity for any other.
    static std::int32_t HintsCountFor(const StoreProductData& productData);

private:
    StoreProductsDatabaseConfig _productsDatabase;
    std::optional<SystemLanguage> loadedFor_;
    bool fixed_ = false;
    std::shared_ptr<StoreProductDatabasesDictionary> dictionary_;
};

} // namespace game
