/*
 * Builds the hint store popup and runs a purchase from tap to saved result. TryShowStorePopup
 * creates the popup, then Setup wires the signals, makes the presenter and the purchaser over one
 * shared provider, and fills the view through UpdateView. A tapped cell emits
 * _didTouchedPurchaseButton, whose handler starts the purchase; the static finish function saves,
 * reports success, asks for another video and refreshes. UpdateView is the common redraw for
 * setup, finished purchases and newly loaded videos, and needs Setup to have run first.
 */
#include "monetization/StorePopupVC.h"

#include "content/GameDataManager.h"
#include "engine/core/BindWeak.h"
#include "engine/core/Log.h"
#include "engine/node/Button.h"
#include "engine/node/Image.h"
#include "engine/node/Label.h"
#include "engine/node/Node.h"
#include "engine/node/VerticalLayoutGroup.h"
#include "engine/platform/NetworkReachability.h"
#include "monetization/AdsManager.h"
#include "monetization/NoInternetPopupVC.h"
#include "monetization/PopupLook.h"
#include "monetization/ProductsListViewVC.h"
#include "monetization/StoreProductsPresenter.h"
#include "monetization/StoreProductsProvider.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataProvider.h"
#include "services/AppConfigHelper.h"
#include "settings/LocalizedText.h"
#include "ui/PopupPrefab.h"
#include "ui/PopupsController.h"

namespace game {
namespace {

// The body fits its list: the title and wallet above, one row per product (one for the
// empty notice), a margin below.
constexpr float kBodyWidth = 940;
// The list's stretched rectangle in Build is derived from these same values, so a change here
// moves the body height and the list together. kRowHeight must match the height of a
// StoreProductCellVC cell, also 236.
constexpr float kTopArea = 250;
constexpr float kRowHeight = 236;
constexpr float kRowSpacing = 30;
constexpr float kBottomMargin = 64;
// Spacing counts only the gaps between rows: three rows give 250 + 3 * 236 + 2 * 30 + 64 = 1082.
// Zero rows count as one and give 550, which leaves room for the empty notice.
constexpr float bodyHeightFor(std::size_t rows) {
    const float n = static_cast<float>(rows < 1 ? 1 : rows);
    return kTopArea + n * kRowHeight + (n - 1) * kRowSpacing + kBottomMargin;
}

// Null when there is no game data manager; callers must allow for it.
std::shared_ptr<PlayerData> playerRecord() {
    if (auto* g = GameDataManager::Instance()) return g->PlayerDataProvider().SharedPlayerData();
    return nullptr;
}

// The simulated provider caches rewarded videos only on request, so the store has to ask again
// after closing and after each finished purchase.
void preloadHintsVideo() {
    AdsManager::Instance().PreloadAd(AdType::Rewarded, AppConfigHelper::GetAdPlacement(PlacementType::HintsRewarded));
}

} // namespace

// Defined here because the header only forward-declares StoreProductsPresenter, and destroying its
// unique_ptr needs the complete type.
StorePopupVC::~StorePopupVC() = default;

PopupTemplate StorePopupVC::Template() { return PopupTemplate::Of<StorePopupVC>(&StorePopupVC::Build); }

// Makes the static layout only: the wallet text is blank and the list has no cells until
// UpdateView runs. The frame starts at the one-row height and is resized there.
engine::Node& StorePopupVC::Build(engine::Node& parent) {
    PopupFrame f = PopupPrefab::BuildFrame(parent, "StorePopup", {kBodyWidth, bodyHeightFor(1)},
                                           PopupPrefab::Motion::Scale);
    auto& vc = f.root->addComponent<StorePopupVC>();
    PopupPrefab::Wire(vc, f, PopupPrefab::Motion::Scale);
    engine::Node& body = *f.body;

    PopupLook::Title(body, LocalizedText::T("kStoreTitle"));
    PopupLook::CloseButton(body);

    // The wallet: a pill with a bulb and the player's hints.
    engine::Node& wallet = PopupLook::Child(body, "Wallet", {230, 100}, {0.5f, 1}, {0, -150});
    auto& wi = wallet.addComponent<engine::Image>();
    wi.color = engine::Color::rgba8(255, 236, 200);
    wi.cornerRadius = 52;
    wi.raycastTarget = false;
    engine::Node& bulb = PopupLook::Child(wallet, "Bulb", {80, 80}, {0, 0.5f}, {62, 2});
    auto& bi = bulb.addComponent<engine::Image>();
    bi.sprite = "ui/bulb";
    bi.preserveAspect = true;
    bi.raycastTarget = false;
    engine::Node& count = PopupLook::Child(wallet, "Count", {110, 76}, {1, 0.5f}, {-72, 2});
    // The component keeps weak references to the parts it updates later, so each use must check
    // that the part still exists.
    vc.walletLabel = &PopupLook::Text(count, "", 52, PopupLook::kInk);

    engine::Node& list = body.addChild("Products");
    list.rect().anchorMin = {0, 0};
    list.rect().anchorMax = {1, 1};
    // With the anchors stretched over the body, the size is the body's minus the margins and the
    // offset recentres it. For a 550 high body the list is 236 high and sits 93 below the centre,
    // leaving 250 above and 64 below.
    list.rect().sizeDelta = {-100, -(kTopArea + kBottomMargin)};
    list.rect().anchoredPosition = {0, (kBottomMargin - kTopArea) / 2};
    auto& group = list.addComponent<engine::VerticalLayoutGroup>();
    group.spacing = kRowSpacing;
    group.childAlignment = engine::Alignment::UpperCenter;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& listView = list.addComponent<ProductsListViewVC>();
    listView._parent = &list;
    vc._productsListViewVC = &listView;

    // Anchored to the bottom edge with its centre at 64 + 118 = 182, so it covers exactly the
    // place of the single row in a one-row body.
    engine::Node& empty = PopupLook::Child(body, "EmptyNotice", {760, kRowHeight}, {0.5f, 0}, {0, kBottomMargin + kRowHeight / 2});
    PopupLook::Text(empty, LocalizedText::T("kStoreEmpty"), 44, PopupLook::kInk.withAlpha(0.75f));
    vc.emptyNotice = &empty;
    empty.setActive(false);
    return *f.root;
}

StorePopupVC* StorePopupVC::Setup(PurchaseFinish productPurchasedFinishCallback) {
    // 1. On the stack; the background closes it. 3. A new video is asked for once it is gone.
    SetupPopup([] { preloadHintsVideo(); });
    SetHideOnBgTapEnabled(true);
    // The button is looked up by its path, so renaming either node would leave it without effect
    // and without any error.
    if (auto* close = node().find("Body/CloseButton"))
        if (auto* b = close->getComponent<engine::Button>()) {
            close_ = b->onClick.connect(engine::bindWeak(this, &StorePopupVC::Hide));
        }

    // 2.
    connections_.clear();
    // Dropping the earlier connections first keeps a repeated Setup from handling one tap twice.
    connections_ += _didTouchedPurchaseButton.connect(engine::bindWeak(this, &StorePopupVC::PurchaseStoreProductBtnTouched));
    // An empty callback is not connected, because calling an empty std::function throws.
    if (productPurchasedFinishCallback) connections_ += _didProductPurchaseFinish.connect(std::move(productPurchasedFinishCallback));

    // 4.
    GameDataManager* data = GameDataManager::Instance();
    // The popup is still returned and can be shown; with no presenter or purchaser, UpdateView and
    // the tap handler return early.
    if (!data) {
        engine::Log::error("StorePopupVC: no game data manager; the store lists nothing");
        return this;
    }
    StoreProductsProvider& provider = data->StoreProductsProvider();
    _storeProductsPresenter = std::make_unique<StoreProductsPresenter>(provider);
    _storeProductsPurchaser = std::make_unique<StoreProductsPurchaser>(provider, playerRecord());
    UpdateView();
    return this;
}

void StorePopupVC::UpdateView() {
    // A video can finish loading while the popup is enabled but not yet set up, so a missing
    // presenter is an ordinary case.
    if (!_storeProductsPresenter) return;
    _storeProductsPresenter->PrepareData();
    const auto& products = _storeProductsPresenter->Products();
    if (auto* list = _productsListViewVC.get()) {
        // The cells' callback holds the popup weakly, so a cell does not keep it alive or call
        // into a destroyed one.
        engine::WeakRef<StorePopupVC> self(this);
        list->Setup(products, [self](const StoreProductPtr& p) {
            if (auto* popup = self.get()) popup->_didTouchedPurchaseButton.emit(p);
        });
    }
    if (auto* empty = emptyNotice.get()) empty->setActive(products.empty());
    if (auto* body = node().find("Body")) body->setSize({kBodyWidth, bodyHeightFor(products.size())});
    if (auto* wallet = walletLabel.get()) {
        auto player = playerRecord();
        // Without a player record the wallet stays blank instead of showing a false zero.
        wallet->setText(player ? std::to_string(player->Hints()) : std::string());
    }
}

void StorePopupVC::onEnable() {
    // Paired with onDisable, so a disabled popup does not rebuild its list; Setup does the first
    // fill.
    rewardedLoaded_ = AdsManager::RewardedAdDidLoad().connect(engine::bindWeak(this, &StorePopupVC::UpdateView));
}

void StorePopupVC::onDisable() { rewardedLoaded_.disconnect(); }

void StorePopupVC::PurchaseStoreProductBtnTouched(const StoreProductPtr& storeProductData) {
    if (!storeProductData || !_storeProductsPurchaser) return;
    engine::Log::message("PurchaseStoreProductBtnTouched id= " + storeProductData->ProductId());
    engine::WeakRef<StorePopupVC> self(this);
    // The callback captures only a weak reference and calls a static function, so a result can
    // still be handled when the popup is gone.
    _storeProductsPurchaser->PurchaseProduct(storeProductData, [self](const StoreProductPtr& p, Result result) {
        StoreProductPurchaseFinish(self, p, result);
    });
}

void StorePopupVC::StoreProductPurchaseFinish(engine::WeakRef<StorePopupVC> popup, const StoreProductPtr& storeProductData,
                                              Result result) {
    engine::Log::message("StoreProductPurchaseFinish with result " + std::string(enumName(result)));
    // The record is saved before the signal goes out, so a listener that reacts to the purchase
    // finds it already stored.
    if (result == Result::Success) {
        if (auto* g = GameDataManager::Instance()) g->PlayerDataProvider().SaveData();
        else engine::Log::error("StorePopupVC: no game data manager; the player record is not saved");
        if (auto* p = popup.get()) p->_didProductPurchaseFinish.emit(storeProductData, Result::Success);
    }
    // Runs after every result, failures included.
    preloadHintsVideo();
    // The weak reference is read again because a listener of the success signal may have closed
    // the popup.
    if (auto* p = popup.get()) p->UpdateView();
}

// When null is returned, neither callback is kept or called, so the caller must not wait for
// willHide to resume.
StorePopupVC* StorePopupVC::TryShowStorePopup(PopupsController& popups, PurchaseFinish purchaseFinish,
                                              std::function<void()> willHide) {
    if (!engine::NetworkReachability::isInternetReachable()) {
        NoInternetPopupVC::SetupNoInternetPopup(popups);
        return nullptr;
    }
    auto* store = popups.Create<StorePopupVC>();
    if (!store) {
        engine::Log::error("StorePopupVC: the popup stack has no store template");
        return nullptr;
    }
    // Contents and callbacks are in place before Show, so the popup first appears filled and at
    // its final height.
    store->Setup(std::move(purchaseFinish));
    store->SetWillHideCallback(std::move(willHide));
    store->Show();
    return store;
}

} // namespace game
