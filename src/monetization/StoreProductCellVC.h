#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/node/Component.h"
#include "engine/render/Addressables.h"
#include "monetization/StoreProductsDatabaseConfig.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

namespace game {

// One product of the store list: the hints it gives, its price (or the watch-video button)
// and the good-value badge. A tap anywhere on the cell takes the product.
class StoreProductCellVC : public engine::Behaviour {
public:
    static constexpr const char* c_storeHintsKey = "kStoreHints";
    using TouchedCallback = std::function<void(const StoreProductPtr&)>;

    engine::WeakRef<engine::Node> _hintsContainer;
    engine::WeakRef<engine::Node> _adImage;  // the video mark
    engine::WeakRef<engine::Label> _productLabel;
    engine::WeakRef<engine::Label> _priceLabel;
    engine::WeakRef<engine::Image> _backgroundImg;
    engine::WeakRef<engine::Node> _profitablyMark;
    engine::WeakRef<engine::Image> _priceBgImg;
    engine::Color _colorGetBtnForAdView = engine::Color::rgba8(46, 184, 120);
    std::string _keyLabelGetBtnForAdView = "kStoreWatchVideo";

    void Setup(StoreProductPtr storeProductData, TouchedCallback purchaseBtnTouchedCallback);
    const StoreProductPtr& Product() const { return product_; }

    // The cell template: builds a cell under `parent` and returns its root.
    static engine::Node& Build(engine::Node& parent);

protected:
    void onDestroy() override;

private:
    StoreProductPtr product_;
    TouchedCallback touched_;
    engine::ScopedConnection tap_;
    engine::AssetHandle<engine::Sprite> titleImage_;
};

} // namespace game
