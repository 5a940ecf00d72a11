#pragma once
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "monetization/StoreProductsDatabaseConfig.h"
#include "monetization/StoreProductsPurchaser.h"
#include "ui/BasePopupVC.h"

#include <functional>
#include <memory>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace game {

class PopupTemplate;
class PopupsController;
class ProductsListViewVC;
class StoreProductsPresenter;

// The hint store: lists the products of the current language's catalogue and lets the player
// take one (watching a rewarded video adds hints to the player's wallet, which is saved at
// once). While enabled it rebuilds the list whenever a rewarded video finishes loading, so the
// video product appears as soon as it can be taken.
class StorePopupVC : public BasePopupVC {
public:
    using Result = StoreProductsPurchaser::Result;
    using PurchaseFinish = std::function<void(const StoreProductPtr&, Result)>;

    engine::Signal<const StoreProductPtr&> _didTouchedPurchaseButton;
    // Raised with Success only (a video closed early raises nothing).
    engine::Signal<const StoreProductPtr&, Result> _didProductPurchaseFinish;
    engine::WeakRef<ProductsListViewVC> _productsListViewVC;
    engine::WeakRef<engine::Node> emptyNotice;       // shown while nothing can be listed
    engine::WeakRef<engine::Label> walletLabel;      // the player's hints

    ~StorePopupVC() override;

    // Sets the popup up on its stack (the background tap closes it); returns it for Show().
    // `productPurchasedFinishCallback` may be empty.
    StorePopupVC* Setup(PurchaseFinish productPurchasedFinishCallback);
    void UpdateView();

    // The popup template for a PopupsController.
    static PopupTemplate Template();
    static engine::Node& Build(engine::Node& parent);

    // The game scene's way in: without an internet connection the no-internet notice instead;
    // otherwise the store, set up with `purchaseFinish` and `willHide`, and shown. Null when the
    // store was not shown.
    static StorePopupVC* TryShowStorePopup(PopupsController& popups, PurchaseFinish purchaseFinish,
                                           std::function<void()> willHide);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void PurchaseStoreProductBtnTouched(const StoreProductPtr& storeProductData);
    // May run after the popup has gone (a video that closes late): the hand-over is saved all
    // the same; only the view part needs the popup.
    static void StoreProductPurchaseFinish(engine::WeakRef<StorePopupVC> popup, const StoreProductPtr& storeProductData,
                                           Result result);

    std::unique_ptr<StoreProductsPresenter> _storeProductsPresenter;
    std::unique_ptr<StoreProductsPurchaser> _storeProductsPurchaser;
    engine::ConnectionList connections_;
    engine::ScopedConnection rewardedLoaded_;
    engine::ScopedConnection close_;
};

} // namespace game
