#pragma once
#include "core/EnumNames.h"
#include "monetization/StoreProductsDatabaseConfig.h"

#include <functional>
#include <memory>

namespace game {

class PlayerData;
class StoreProductsProvider;

// Carries out the taking of a product by its method.
class StoreProductsPurchaser {
public:
    enum class Result { Success = 0, AdsError = 2 };
    using PurchaseFinish = std::function<void(const StoreProductPtr&, Result)>;

    // Both live for the whole run: the provider, and the player record (shared, so a video
    // that closes after the popup has gone still pays out).
    StoreProductsPurchaser(StoreProductsProvider& productsProvider, std::shared_ptr<PlayerData> playerData)
        : _productsProvider(&productsProvider), _playerData(std::move(playerData)) {}

    // VideoAd: shows a rewarded video for HintsRewarded; watched to the end, the product is
    // handed over and Success reported, otherwise AdsError. InGameCurrency: nothing happens
    // and nothing is reported. Without a player record: AdsError at once (an error line).
    // `purchaseFinish` may be empty; it is called on the main thread, possibly after this
    // purchaser is gone.
    void PurchaseProduct(const StoreProductPtr& productData, PurchaseFinish purchaseFinish);

private:
    StoreProductsProvider* _productsProvider;
    std::shared_ptr<PlayerData> _playerData;
};

template <>
struct EnumInfo<StoreProductsPurchaser::Result> {
    static constexpr std::array<std::pair<std::string_view, StoreProductsPurchaser::Result>, 2> members{
        {{"Success", StoreProductsPurchaser::Result::Success}, {"AdsError", StoreProductsPurchaser::Result::AdsError}}};
};

} // namespace game
